// Builds small glTF 2.0 files as JSON text with one embedded base64 buffer, for loader tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::testing {

// Packs three bytes into 24 bits and writes them as four 6-bit digits: {1, 2, 3} is 0x010203,
// which splits into 0, 16, 8, 3 and gives "AQID". Empty input gives an empty string.
inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge unsigned number for
    // inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += {digits[(v >> 18) & 63], digits[(v >> 12) & 63], digits[(v >> 6) & 63], digits[v & 63]};
    }
    // One byte left over fills two digits, two bytes fill three, and '=' pads the group to four. A
    // single 0xff becomes "/w==". When the length is a multiple of three neither branch runs.
    if (i + 1 == bytes.size()) {
        const std::uint32_t v = bytes[i] << 16;
        out += {digits[(v >> 18) & 63], digits[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += {digits[(v >> 18) & 63], digits[(v >> 12) & 63], digits[(v >> 6) & 63], '='};
    }
    return out;
}

// Collects data first and writes it out at the end. Each Add call appends one block of bytes, one
// buffer view and one accessor, so a view and its accessor share an index. Json changes nothing
// and may be called several times with different bodies.
class GltfTestFile {
public:
    // Adds float data as an accessor ("SCALAR", "VEC2", "VEC3", "VEC4"); returns its index.
    int AddFloats(const std::vector<float>& values, const std::string& type, int components) {
        // The caller keeps components in step with the type: nine floats as "VEC3" need 3 and
        // count as three elements. 5126 is glTF's code for 32-bit floats.
        return AddAccessor(values.data(), values.size() * 4, 5126, values.size() / components, type);
    }
    // Indices are unsigned 16-bit numbers, glTF component type 5123, so three of them take 6
    // bytes.
    int AddIndices(const std::vector<std::uint16_t>& values) {
        return AddAccessor(values.data(), values.size() * 2, 5123, values.size(), "SCALAR");
    }
    // The complete file: `body` holds the other top-level members (nodes, meshes, ...), without braces.
    std::string Json(const std::string& body) const {
        std::string views, accessors;
        for (std::size_t i = 0; i < views_.size(); ++i)
            views += (i ? "," : "") + views_[i];
        for (std::size_t i = 0; i < accessors_.size(); ++i)
            accessors += (i ? "," : "") + accessors_[i];
        // Without data the buffer is left out altogether, since a glTF buffer must hold at least
        // one byte. In both forms a comma precedes the body, so the body must not be empty.
        if (data_.empty()) return "{\"asset\":{\"version\":\"2.0\"}," + body + "}";
        return "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":" +
               std::to_string(data_.size()) + ",\"uri\":\"data:application/octet-stream;base64," +
               Base64(data_) + "\"}],\"bufferViews\":[" + views + "],\"accessors\":[" + accessors + "]," +
               body + "}";
    }
    // Lets a test forge an accessor entry.
    std::vector<std::string>& accessors() { return accessors_; }

private:
    int AddAccessor(const void* bytes, std::size_t size, int componentType, std::size_t count,
                    const std::string& type) {
        // glTF wants an accessor's data aligned to its component size. After 6 bytes of indices
        // two zeros are added, so floats that follow start at 8. The offset is taken after this
        // padding.
        while (data_.size() % 4)
            data_.push_back(0);
        const std::size_t offset = data_.size();
        data_.resize(offset + size);
        std::memcpy(data_.data() + offset, bytes, size);
        views_.push_back("{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                         ",\"byteLength\":" + std::to_string(size) + "}");
        std::string extra;
        // glTF requires min and max on positions. These are fixed limits put on every float VEC3,
        // not computed from the data, so test values should stay within -100 to 100.
        if (componentType == 5126 && type == "VEC3")
            extra = ",\"min\":[-100,-100,-100],\"max\":[100,100,100]";
        // Refers to the view pushed just above, so the view has to be added first.
        accessors_.push_back("{\"bufferView\":" + std::to_string(views_.size() - 1) + ",\"componentType\":" +
                             std::to_string(componentType) + ",\"count\":" + std::to_string(count) +
                             ",\"type\":\"" + type + "\"" + extra + "}");
        return static_cast<int>(accessors_.size() - 1);
    }

    // The bytes of all blocks, padding included; the views hold offsets into it.
    std::vector<std::uint8_t> data_;
    std::vector<std::string> views_;
    // Finished JSON objects, joined with commas by Json. Replacing an entry through accessors()
    // changes the description and leaves the bytes as they were.
    std::vector<std::string> accessors_;
};

} // namespace engine::testing
