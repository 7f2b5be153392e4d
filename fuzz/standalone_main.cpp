// A fuzz driver for builds without libFuzzer (the dev build, CI): mutates the seed inputs at random for a
// number of seconds and feeds each to the target; a crash or an abort fails the run.
//   <target> SECONDS SEED_FILE_OR_FOLDER...
// A crashing input is kept as <target>.crash; run the target with it as its only seed and 0 seconds.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The input being tried, so that a crash leaves it behind to reproduce (written from the signal handler).
const std::string* current = nullptr;
char crashFile[512] = "fuzz-crash";

extern "C" void KeepCrashingInput(int aSignal) {
    if (current) {
        const int fd = ::open(crashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ssize_t ignored = ::write(fd, current->data(), current->size());
            (void)ignored;
            ::close(fd);
        }
        const char note[] = "fuzz: the crashing input is kept in the file named by the run\n";
        ssize_t ignored = ::write(2, note, sizeof note - 1);
        (void)ignored;
    }
    std::signal(aSignal, SIG_DFL);
    std::raise(aSignal);
}

void Run(const std::string& anInput) {
    current = &anInput;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(anInput.data()), anInput.size());
    current = nullptr;
}

// Inputs bigger than this are cut when read as seeds (a whole track scene is more than a round needs).
constexpr std::size_t kMaxSeedBytes = 1 << 20;

void AddSeed(const std::filesystem::path& aPath, std::vector<std::string>& aSeeds) {
    std::ifstream in(aPath, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() > kMaxSeedBytes) bytes.resize(kMaxSeedBytes);
    aSeeds.push_back(std::move(bytes));
}

std::string Mutated(const std::vector<std::string>& aSeeds, std::mt19937& aRandom) {
    auto pick = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(aRandom);
    };
    std::string input = aSeeds[pick(aSeeds.size())];
    const int edits = 1 + static_cast<int>(pick(8));
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
        case 0: // cut short
            input.resize(pick(input.size() + 1));
            break;
        case 1: // flip a bit
            if (!input.empty()) input[pick(input.size())] ^= static_cast<char>(1 << pick(8));
            break;
        case 2: // a random byte
            if (!input.empty()) input[pick(input.size())] = static_cast<char>(pick(256));
            break;
        case 3: // insert bytes
            input.insert(pick(input.size() + 1), std::string(1 + pick(8), static_cast<char>(pick(256))));
            break;
        case 4: // drop a run
            if (!input.empty()) input.erase(pick(input.size()), 1 + pick(16));
            break;
        default: { // splice another seed in
            const std::string& other = aSeeds[pick(aSeeds.size())];
            if (!other.empty())
                input.insert(pick(input.size() + 1), other.substr(pick(other.size()), 1 + pick(64)));
        }
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS SEED_FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    std::vector<std::string> seeds{std::string()};
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) AddSeed(entry.path(), seeds);
        } else if (std::filesystem::is_regular_file(path)) {
            AddSeed(path, seeds);
        }
    }
    std::snprintf(crashFile, sizeof crashFile, "%s.crash", argv[0]);
    for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, KeepCrashingInput);
    std::mt19937 random(20261226);
    long executions = 0;
    for (const std::string& seed : seeds) {
        Run(seed);
        ++executions;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Run(Mutated(seeds, random));
        ++executions;
    }
    std::printf("%s: %ld executions from %zu seeds in %.0f s\n",
                std::filesystem::path(argv[0]).filename().c_str(), executions, seeds.size(), seconds);
    return 0;
}
