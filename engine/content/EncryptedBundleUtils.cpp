/*
 * Derives a text pad from an application identifier, XORs bytes with it, and computes MD5 and
 * CRC-32 over byte strings. The pad is worked out afresh on each call and nothing is kept between
 * calls, so scrambling and descrambling match only when both start from the same identifier.
 */
#include "engine/content/EncryptedBundleUtils.h"

#include <openssl/evp.h>
#include <zlib.h>

#include "engine/app/AppInfo.h"

namespace engine {

std::string EncryptedBundleUtils::Md5Hex(const std::string& data, bool upperCase) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = context && EVP_DigestInit_ex(context, EVP_md5(), nullptr) == 1 &&
                    EVP_DigestUpdate(context, data.data(), data.size()) == 1 &&
                    EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    if (!ok) return {};
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: byte 0x3F gives '3', then 'F'.
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0F];
    }
    return hex;
}

std::string EncryptedBundleUtils::Pad(const std::string& identifier) {
    // Case matters because the hex text itself is the pad: 'A' is 0x41 and 'a' is 0x61.
    return Md5Hex(identifier, true);
}

std::string EncryptedBundleUtils::AppPad() {
    return Pad(AppInfo::Identifier());
}

std::string& EncryptedBundleUtils::DecryptXOR(std::string& data, const std::string& pad) {
    // An empty pad must leave here, or i % padSize would divide by zero.
    if (data.empty() || pad.empty()) return data;
    const size_t padSize = pad.size();
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ pad[i % padSize]);
    return data;
}

uint32_t EncryptedBundleUtils::Crc32(const std::string& data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
    size_t left = data.size();
    while (left > 0) {
        // zlib takes the length as a uInt, so long data goes in pieces of at most 1 GiB with the
        // running value carried on; 2.5 GiB takes three rounds.
        const uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        left -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace engine
