// Encoding and decoding replay files.
#include "game/replay/ReplayFile.h"

#include "engine/platform/Files.h"

#include <array>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

// Everything past these bounds is damage, not a replay.
constexpr std::uint64_t kMaxKarts = 64;
// The reader refuses a longer text by its length alone, before any of the text is copied.
constexpr std::uint64_t kMaxStringBytes = 256;
// Magic, version and body length: ten bytes before the body. The sum has to follow what Encode
// writes, because Decode cuts the header, body and checksum apart by it.
constexpr std::size_t kHeaderBytes = 4 + 2 + 4;
constexpr std::size_t kCrcBytes = 4;

// Bits of an input run's lead byte: which numbers follow, and the buttons' states.
enum RunBits : std::uint8_t {
    // The first three bits say that a number follows the lead. The other three are the buttons
    // themselves, written with each run whether or not they changed.
    kSteerChanged = 1,
    kThrottleChanged = 2,
    kLookBackChanged = 4,
    kDrift = 8,
    kUse = 16,
    kReset = 32,
};
// A run's length starts above these six bits, so a seventh flag would move the length in every
// track and make existing files unreadable.
constexpr int kRunBits = 6;
constexpr std::uint64_t kRunMask = (1u << kRunBits) - 1;

// CRC-32 by table, one step a byte. The table is built on the first call and shared by later ones.
std::uint32_t Crc32(std::string_view aBytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // Starting from all ones makes leading zero bytes count; from zero they would leave the sum
    // unchanged.
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : aBytes)
        crc = table[(crc ^ byte) & 0xffu] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

class ByteWriter {
public:
    std::string bytes;

    // Lowest byte first, by shifts, so the file does not depend on the machine's byte order:
    // 0x1234 in two bytes is 34 12. Bits above the given width are dropped.
    void Fixed(std::uint64_t aValue, int aBytes) {
        for (int i = 0; i < aBytes; ++i)
            bytes.push_back(static_cast<char>((aValue >> (8 * i)) & 0xffu));
    }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
    // The test comes last so that zero still writes one byte.
    void Varint(std::uint64_t aValue) {
        do {
            const auto low = static_cast<std::uint8_t>(aValue & 0x7fu);
            aValue >>= 7;
            bytes.push_back(static_cast<char>(low | (aValue ? 0x80u : 0u)));
        } while (aValue);
    }
    void String(const std::string& aText) {
        Varint(aText.size());
        bytes += aText;
    }
    void Float(float aValue) { Fixed(std::bit_cast<std::uint32_t>(aValue), 4); }
    // A float as the zigzagged difference of its bits from the one before: small for values that move slowly.
    void FloatDelta(float aValue, float aPrevious) {
        // The two bit patterns are subtracted in 64 bits because the difference can need 33. The
        // zigzag then puts the sign in the lowest bit, so small steps either way stay short: -1
        // becomes 1, 1 becomes 2, -2 becomes 3.
        const auto difference = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(aValue)) -
                                std::bit_cast<std::int32_t>(aPrevious);
        Varint(static_cast<std::uint64_t>((difference << 1) ^ (difference >> 63)));
    }
};

// Reads within the body; running off its end or past a bound throws, which refuses the file.
class ByteReader {
public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit ByteReader(std::string_view aBytes) : pBytes(aBytes) {}

    bool AtEnd() const { return pAt == pBytes.size(); }
    std::size_t Position() const { return pAt; }
    std::uint64_t Fixed(int aBytes) {
        Need(static_cast<std::size_t>(aBytes));
        std::uint64_t value = 0;
        for (int i = 0; i < aBytes; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(pBytes[pAt++])) << (8 * i);
        return value;
    }
    // Throws for a value above aMost, so callers can narrow or allocate by the result without a
    // check of their own.
    std::uint64_t Varint(std::uint64_t aMost) {
        std::uint64_t value = 0;
        // At most ten bytes are read, the last at shift 63. A tenth byte that still announces
        // another leaves the loop and is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            Need(1);
            const auto byte = static_cast<unsigned char>(pBytes[pAt++]);
            value |= static_cast<std::uint64_t>(byte & 0x7fu) << shift;
            if (!(byte & 0x80u)) {
                if (value > aMost) throw std::runtime_error("it holds a number out of range");
                return value;
            }
        }
        throw std::runtime_error("it holds a number out of range");
    }
    std::string String() {
        const std::size_t length = Varint(kMaxStringBytes);
        Need(length);
        std::string text(pBytes.substr(pAt, length));
        pAt += length;
        return text;
    }
    float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
    float FloatDelta(float aPrevious) {
        // The widest difference, 2^32 - 1 either way, zigzags to at most 2^33 - 2, so this bound
        // admits whatever the writer can produce.
        const std::uint64_t zigzag = Varint(std::uint64_t{1} << 33);
        const auto difference =
            static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1u);
        // Undoes the writer's subtraction: a zigzag of 3 gives 1 ^ -1 = -2, added to the previous
        // value's bits. The sum stays in 64 bits so that the next line can see it leave the 32-bit
        // range instead of wrapping to some other float.
        const std::int64_t bits = std::bit_cast<std::int32_t>(aPrevious) + difference;
        if (bits < INT32_MIN || bits > INT32_MAX) throw std::runtime_error("it holds a number out of range");
        return std::bit_cast<float>(static_cast<std::int32_t>(bits));
    }

private:
    void Need(std::size_t aCount) const {
        // Compares with what is left rather than adding to pAt, which a huge count could overflow.
        // pAt never passes the end, since each advance is preceded by this check, so the
        // subtraction cannot wrap.
        if (pBytes.size() - pAt < aCount) throw std::runtime_error("its contents run past their end");
    }
    std::string_view pBytes;
    std::size_t pAt = 0;
};

// The fields carry no tags: ReadSetup must take them in the same order and widths, and a change to
// either side needs a new kVersion.
void WriteSetup(ByteWriter& aWriter, const ReplaySetup& aSetup) {
    aWriter.String(aSetup.track);
    aWriter.String(aSetup.playerOne);
    aWriter.String(aSetup.playerTwo.value_or(""));
    aWriter.Varint(static_cast<std::uint64_t>(aSetup.laps));
    aWriter.Fixed(aSetup.seed, 4);
    aWriter.Varint(static_cast<std::uint64_t>(aSetup.client));
    // Three flags in one number: autopilot with race steps is 1 + 4 = 5. The reader refuses
    // anything above 7.
    aWriter.Varint((aSetup.autopilot ? 1u : 0u) | (aSetup.mobile ? 2u : 0u) |
                   (aSetup.ticks == ReplayTicks::RaceSteps ? 4u : 0u));
    aWriter.String(aSetup.difficulty);
    for (std::uint32_t word : aSetup.randomState)
        aWriter.Fixed(word, 4);
    // The bits are stored, not a rounded number, so playback starts from exactly the recorded
    // backlog.
    aWriter.Fixed(std::bit_cast<std::uint64_t>(aSetup.stepBacklog), 8);
    // Shifted by one so that 0 can mean no skip: a skip at tick 0 is written as 1. Widening before
    // the addition keeps the largest 32-bit tick from wrapping round to 0.
    aWriter.Varint(aSetup.introSkippedAt ? std::uint64_t{*aSetup.introSkippedAt} + 1 : 0);
}

ReplaySetup ReadSetup(ByteReader& aReader) {
    ReplaySetup setup;
    setup.track = aReader.String();
    setup.playerOne = aReader.String();
    // An empty text leaves playerTwo unset, the writer's form for a race without a second player.
    if (std::string two = aReader.String(); !two.empty()) setup.playerTwo = std::move(two);
    setup.laps = static_cast<int>(aReader.Varint(99));
    setup.seed = static_cast<std::uint32_t>(aReader.Fixed(4));
    // A number above 2 is refused before it is cast to the enum.
    setup.client = static_cast<GameData::Clients>(aReader.Varint(2));
    const std::uint64_t flags = aReader.Varint(7);
    setup.autopilot = flags & 1u;
    setup.mobile = flags & 2u;
    if (flags & 4u) setup.ticks = ReplayTicks::RaceSteps;
    setup.difficulty = aReader.String();
    for (std::uint32_t& word : setup.randomState)
        word = static_cast<std::uint32_t>(aReader.Fixed(4));
    setup.stepBacklog = std::bit_cast<double>(aReader.Fixed(8));
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(setup.stepBacklog >= 0.0 && setup.stepBacklog < 1.0))
        throw std::runtime_error("it holds a step backlog out of range");
    if (const std::uint64_t skipped = aReader.Varint(UINT32_MAX + std::uint64_t{1}))
        setup.introSkippedAt = static_cast<std::uint32_t>(skipped - 1);
    return setup;
}

// Groups equal neighbouring frame times into runs, each a count and one float: a a a b b becomes 3
// a 2 b.
void WriteFrameTimes(ByteWriter& aWriter, const Replay& aReplay) {
    for (std::size_t tick = 0; tick < aReplay.TickCount();) {
        std::size_t end = tick + 1;
        while (end < aReplay.TickCount() && std::bit_cast<std::uint32_t>(aReplay.FrameSeconds(end)) ==
                                                std::bit_cast<std::uint32_t>(aReplay.FrameSeconds(tick)))
            ++end;
        aWriter.Varint(end - tick);
        aWriter.Float(aReplay.FrameSeconds(tick));
        tick = end;
    }
}

std::vector<float> ReadFrameTimes(ByteReader& aReader, std::size_t aTicks) {
    std::vector<float> times;
    times.reserve(aTicks);
    while (times.size() < aTicks) {
        // Bounded by the ticks still missing, so the runs add up to exactly aTicks and the last
        // cannot overshoot.
        const std::size_t run = aReader.Varint(aTicks - times.size());
        // A run of none would add nothing and keep the loop going without progress.
        if (run == 0) throw std::runtime_error("it holds an empty run");
        const float seconds = aReader.Float();
        // A frame of the game lasts from 0 to at most a third of a second.
        if (!(seconds >= 0.0f && seconds <= 1.0f))
            throw std::runtime_error("it holds a frame time out of range");
        times.insert(times.end(), run, seconds);
    }
    return times;
}

// Equality of bits, not of value: 0.0 and -0.0 differ, while a NaN equals itself. With == a run
// could swallow a zero of the other sign and the replay would no longer be exact.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameInput(const DriverInput& a, const DriverInput& b) {
    return SameBits(a.steer, b.steer) && SameBits(a.throttle, b.throttle) &&
           SameBits(a.lookBack, b.lookBack) && a.drift == b.drift && a.use == b.use && a.reset == b.reset;
}

// Walks one kart's ticks in runs of equal input. Each run writes its length and lead bits, then
// only the numbers that differ from the run before, always in the order steer, throttle, lookBack.
std::string EncodeInputTrack(const Replay& aReplay, int aKart) {
    ByteWriter writer;
    // Both encoder and decoder start from a default DriverInput. Changing its defaults would shift
    // the numbers of tracks already saved.
    DriverInput previous;
    for (std::size_t tick = 0; tick < aReplay.TickCount();) {
        const DriverInput& input = aReplay.Input(tick, aKart);
        std::size_t end = tick + 1;
        while (end < aReplay.TickCount() && SameInput(aReplay.Input(end, aKart), input))
            ++end;
        // A one-tick run with drift held and a new steer has lead 8 + 1 = 9 and is written as 64 +
        // 9 = 73.
        std::uint8_t lead = (input.drift ? kDrift : 0) | (input.use ? kUse : 0) | (input.reset ? kReset : 0);
        if (!SameBits(input.steer, previous.steer)) lead |= kSteerChanged;
        if (!SameBits(input.throttle, previous.throttle)) lead |= kThrottleChanged;
        if (!SameBits(input.lookBack, previous.lookBack)) lead |= kLookBackChanged;
        // The run's length and its lead bits share a varint: a one-tick run with a new steering takes a byte.
        writer.Varint((static_cast<std::uint64_t>(end - tick) << kRunBits) | lead);
        if (lead & kSteerChanged) writer.FloatDelta(input.steer, previous.steer);
        if (lead & kThrottleChanged) writer.FloatDelta(input.throttle, previous.throttle);
        if (lead & kLookBackChanged) writer.FloatDelta(input.lookBack, previous.lookBack);
        previous = input;
        tick = end;
    }
    return writer.bytes;
}

std::vector<DriverInput> DecodeInputTrack(ByteReader& aReader, std::size_t aTicks) {
    std::vector<DriverInput> inputs;
    inputs.reserve(aTicks);
    // Carried from run to run: a number without its changed bit keeps the value of the run before,
    // while the buttons are set anew each time.
    DriverInput input;
    while (inputs.size() < aTicks) {
        // The largest valid value is a run of all the remaining ticks with every lead bit set:
        // with 10 left, 10 * 64 + 63 = 703.
        const std::uint64_t runAndLead = aReader.Varint(((aTicks - inputs.size()) << kRunBits) | kRunMask);
        const std::size_t run = runAndLead >> kRunBits;
        const auto lead = static_cast<std::uint8_t>(runAndLead & kRunMask);
        if (run == 0) throw std::runtime_error("it holds an empty run");
        if (lead & kSteerChanged) input.steer = aReader.FloatDelta(input.steer);
        if (lead & kThrottleChanged) input.throttle = aReader.FloatDelta(input.throttle);
        if (lead & kLookBackChanged) input.lookBack = aReader.FloatDelta(input.lookBack);
        // Adding a difference to a float's bits can land on an infinity or a NaN, so the results
        // are checked here and not the differences.
        if (!std::isfinite(input.steer) || !std::isfinite(input.throttle) || !std::isfinite(input.lookBack))
            throw std::runtime_error("it holds an input that is not a number");
        input.drift = lead & kDrift;
        input.use = lead & kUse;
        input.reset = lead & kReset;
        inputs.insert(inputs.end(), run, input);
    }
    return inputs;
}

std::string EncodeBody(const Replay& aReplay) {
    ByteWriter writer;
    WriteSetup(writer, aReplay.setup);
    writer.Varint(static_cast<std::uint64_t>(aReplay.KartCount()));
    for (const std::string& character : aReplay.Characters())
        writer.String(character);
    writer.Varint(aReplay.TickCount());
    WriteFrameTimes(writer, aReplay);
    for (int kart = 0; kart < aReplay.KartCount(); ++kart) {
        // Encoded apart because its byte length goes in front of it.
        const std::string track = EncodeInputTrack(aReplay, kart);
        writer.Varint(track.size());
        writer.bytes += track;
    }
    writer.Varint(aReplay.Checkpoints().size());
    std::uint32_t previousTick = 0;
    for (const ReplayCheckpoint& checkpoint : aReplay.Checkpoints()) {
        // Ticks are stored as steps from the one before: 60, 120, 180 becomes 60, 60, 60. The
        // checkpoints must be in ascending order, or the unsigned subtraction wraps.
        writer.Varint(checkpoint.tick - previousTick);
        previousTick = checkpoint.tick;
        // No count is written. The reader takes one sum for each kart, so every checkpoint must
        // hold exactly that many.
        for (std::uint32_t sum : checkpoint.karts)
            writer.Fixed(sum, 4);
    }
    return writer.bytes;
}

// Mirrors EncodeBody field by field. Any fault throws, and Decode turns that into the refusal, so
// a half-read Replay never gets out.
Replay DecodeBody(std::string_view aBody) {
    ByteReader reader(aBody);
    ReplaySetup setup = ReadSetup(reader);
    const std::size_t kartCount = reader.Varint(kMaxKarts);
    std::vector<std::string> characters;
    for (std::size_t kart = 0; kart < kartCount; ++kart)
        characters.push_back(reader.String());
    // Every tick takes at least a bit of the body, so the body's size bounds the count.
    const std::size_t ticks = reader.Varint(std::uint64_t{8} * ReplayFile::kMaxBytes);
    const std::vector<float> frameTimes = ReadFrameTimes(reader, ticks);
    std::vector<std::vector<DriverInput>> tracks;
    for (std::size_t kart = 0; kart < kartCount; ++kart) {
        // The track's runs already tell where it ends; the stored length serves as a cross-check
        // after decoding.
        const std::size_t length = reader.Varint(aBody.size());
        const std::size_t start = reader.Position();
        tracks.push_back(DecodeInputTrack(reader, ticks));
        if (reader.Position() - start != length)
            throw std::runtime_error("an input track has the wrong length");
    }
    // Ghosts kept before their ticks were marked: a lone kart's run that never took the random numbers'
    // state, which the race's own recording always does.
    if (kartCount == 1 && setup.randomState == std::array<std::uint32_t, 4>{})
        setup.ticks = ReplayTicks::RaceSteps;
    Replay replay(std::move(characters));
    replay.setup = std::move(setup);
    std::vector<DriverInput> inputs(kartCount);
    for (std::size_t tick = 0; tick < ticks; ++tick) {
        // The file keeps one track a kart, but AddTick wants all karts of one tick, so the tracks
        // are turned round here.
        for (std::size_t kart = 0; kart < kartCount; ++kart)
            inputs[kart] = tracks[kart][tick];
        replay.AddTick(frameTimes[tick], inputs);
    }
    const std::size_t checkpoints = reader.Varint(ticks);
    std::uint64_t tick = 0;
    for (std::size_t n = 0; n < checkpoints; ++n) {
        // Each step is at most the tick count, and the sum is checked before the next, so it
        // cannot overflow.
        tick += reader.Varint(ticks);
        // A checkpoint at the count itself is valid: ReplayPlayer advances its tick before it
        // compares, so that one is checked after the last tick.
        if (tick > ticks) throw std::runtime_error("it holds a checkpoint past its end");
        ReplayCheckpoint checkpoint{static_cast<std::uint32_t>(tick), {}};
        for (std::size_t kart = 0; kart < kartCount; ++kart)
            checkpoint.karts.push_back(static_cast<std::uint32_t>(reader.Fixed(4)));
        replay.AddCheckpoint(std::move(checkpoint));
    }
    if (!reader.AtEnd()) throw std::runtime_error("it has bytes past its end");
    return replay;
}

} // namespace

std::string ReplayFile::Encode(const Replay& aReplay) {
    const std::string body = EncodeBody(aReplay);
    ByteWriter writer;
    writer.bytes = kMagic;
    writer.Fixed(kVersion, 2);
    writer.Fixed(body.size(), 4);
    writer.bytes += body;
    // Must come last, as the sum covers the header as well as the body.
    writer.Fixed(Crc32(writer.bytes), 4);
    return writer.bytes;
}

ReplayFile::Decoded ReplayFile::Decode(std::string_view aBytes) {
    if (aBytes.empty()) return {std::nullopt, "it is empty"};
    if (aBytes.size() < kMagic.size() || aBytes.substr(0, kMagic.size()) != kMagic)
        return {std::nullopt, "it is not a replay"};
    // With this many bytes present the header reads below cannot throw, which matters because they
    // stand outside the try.
    if (aBytes.size() < kHeaderBytes) return {std::nullopt, "it is cut short"};
    ByteReader header(aBytes.substr(kMagic.size(), kHeaderBytes - kMagic.size()));
    const auto version = static_cast<std::uint16_t>(header.Fixed(2));
    // Judged before the lengths and the checksum, so a file of another version is reported as that
    // and not as damage.
    if (version != kVersion)
        return {std::nullopt, "it is a replay of version " + std::to_string(version) +
                                  ", this game reads version " + std::to_string(kVersion)};
    const std::uint64_t bodyBytes = header.Fixed(4);
    // After this and the next check the size is exact, so the cuts for the body and checksum stay
    // within the bytes.
    if (aBytes.size() < kHeaderBytes + bodyBytes + kCrcBytes) return {std::nullopt, "it is cut short"};
    if (aBytes.size() > kHeaderBytes + bodyBytes + kCrcBytes)
        return {std::nullopt, "it has bytes past its end"};
    const std::string_view checked = aBytes.substr(0, kHeaderBytes + bodyBytes);
    ByteReader crc(aBytes.substr(checked.size()));
    if (crc.Fixed(4) != Crc32(checked)) return {std::nullopt, "it is damaged (its checksum does not match)"};
    try {
        // A matching checksum shows only that the bytes are as summed; the decoder still checks
        // every bound.
        return {DecodeBody(checked.substr(kHeaderBytes)), ""};
    } catch (const std::exception& error) {
        return {std::nullopt, std::string("it is damaged (") + error.what() + ")"};
    }
}

std::string ReplayFile::Write(const std::filesystem::path& aPath, const Replay& aReplay) {
    return engine::Files::ReplaceAtomically(aPath, Encode(aReplay));
}

ReplayFile::Decoded ReplayFile::Read(const std::filesystem::path& aPath) {
    const engine::Files::ReadResult read = engine::Files::ReadAll(aPath, kMaxBytes);
    const std::string refused = "the replay " + aPath.string() + " was refused: ";
    if (!read.contents)
        return {std::nullopt, refused + (read.missing ? std::string("there is no such file") : read.error)};
    Decoded decoded = Decode(*read.contents);
    // Decode sees only bytes, so the path is put in front of its reason here.
    if (!decoded.replay) decoded.error = refused + decoded.error;
    return decoded;
}

// Encodes the whole track just to measure it, so the cost grows with the ticks. The length written
// before a track in the file is not counted.
std::size_t ReplayFile::InputTrackBytes(const Replay& aReplay, int aKart) {
    return EncodeInputTrack(aReplay, aKart).size();
}

} // namespace game
