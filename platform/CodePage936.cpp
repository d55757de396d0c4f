// SPDX-License-Identifier: GPL-2.0-or-later
#include "CodePage936.h"

#include <cerrno>
#include <iconv.h>

namespace {

bool IsHighSurrogate(std::uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(std::uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One converter per thread: iconv descriptors carry state and are not
// safe to share between the worker and anyone else.
class CIconv {
public:
    CIconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CIconv() {
        if (Valid()) iconv_close(m_cd);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;
    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

}  // namespace

bool ConvertUtf16ToCodePage936(const std::uint16_t* units, std::size_t count, std::string& out) {
    thread_local CIconv conv("GBK", "UTF-16LE");
    if (!conv.Valid()) return false;
    iconv(conv.Get(), nullptr, nullptr, nullptr, nullptr);

    // iconv reads bytes; lay the units out little-endian whatever the host.
    std::string in;
    in.resize(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        in[2 * i] = static_cast<char>(units[i] & 0xFF);
        in[2 * i + 1] = static_cast<char>(units[i] >> 8);
    }

    char* src = in.data();
    std::size_t srcLeft = in.size();
    char chunk[4096];
    while (srcLeft > 0) {
        char* dst = chunk;
        std::size_t dstLeft = sizeof chunk;
        std::size_t rc = iconv(conv.Get(), &src, &srcLeft, &dst, &dstLeft);
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: one character the code page cannot hold.
        std::size_t at = (in.size() - srcLeft) / 2;
        std::size_t skip = 1;
        if (IsHighSurrogate(units[at]) && at + 1 < count && IsLowSurrogate(units[at + 1])) skip = 2;
        out.push_back('?');
        src += skip * 2;
        srcLeft -= skip * 2;
        iconv(conv.Get(), nullptr, nullptr, nullptr, nullptr);
    }
    return true;
}

bool ConvertCodePage936ToUtf8(const char* bytes, std::size_t count, std::string& out) {
    thread_local CIconv conv("UTF-8", "GBK");
    if (!conv.Valid()) return false;
    iconv_t cd = conv.Get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    char* src = const_cast<char*>(bytes);
    std::size_t srcLeft = count;
    char chunk[4096];
    while (srcLeft > 0) {
        char* dst = chunk;
        std::size_t dstLeft = sizeof chunk;
        std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(chunk, static_cast<std::size_t>(dst - chunk));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL (a lead byte at the end): one byte that is not
        // GBK text. Step over it alone so the next character still reads.
        out.append("\xEF\xBF\xBD");
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
}
