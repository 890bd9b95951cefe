#pragma once
// The scrambling of content bundles: a repeating XOR pad made from the application identifier, so the
// content system's standard reader cannot open a bundle file. The pad is worked out at run time and
// never stored: the upper-case hex text of MD5(identifier as ASCII), 32 bytes.
#include <cstdint>
#include <string>

namespace engine {

class EncryptedBundleUtils {
public:
    static constexpr size_t PAD_BYTES = 32;

    // The 32-byte pad of an application identifier.
    static std::string Pad(const std::string& identifier);
    // The pad of this application (AppInfo::Identifier()).
    static std::string AppPad();
    // XORs byte i of `data` with pad byte i % pad size, in place, and returns `data`. Applying it twice
    // gives back the input; an empty array (or an empty pad) is returned unchanged.
    static std::string& DecryptXOR(std::string& data, const std::string& pad);
    static std::string& DecryptXOR(std::string& data) { return DecryptXOR(data, AppPad()); }

    // zlib's CRC-32 of the bytes.
    static uint32_t Crc32(const std::string& data);
    // Lower-case hex MD5 of the bytes (a bundle's version hash); empty when the digest fails.
    static std::string Md5Hex(const std::string& data, bool upperCase = false);
};

}  // namespace engine
