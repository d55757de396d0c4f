// SPDX-License-Identifier: GPL-2.0-or-later
#include "DecodeCommand.h"

#include "EncodedScript.h"
#include "ScanCommand.h"
#include "ScanNotify.h"
#include "ScriptDecoder.h"
#include "UnicodeContent.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Any status besides the two named, unknown values included, prints as DECODE_INVALID_ARGS; the
// caller also prints the number, so such statuses stay distinguishable.
const char* StatusName(int status) {
    switch (status) {
    case DECODE_OK: return "DECODE_OK";
    case DECODE_BAD_BLOCK: return "DECODE_BAD_BLOCK";
    default: return "DECODE_INVALID_ARGS";
    }
}

// unique_ptr calls its deleter only for a non-null pointer, so fclose never receives the null of a
// failed fopen.
struct FileCloser {
    void operator()(std::FILE* fp) const { std::fclose(fp); }
};

}  // namespace

int RunDecodeCommand(const std::string& path, bool quiet, std::ostream& out, std::ostream& err) {
    const std::unique_ptr<std::FILE, FileCloser> fp(std::fopen(path.c_str(), "rb"));
    if (!fp) {
        err << "torvane-scan: cannot open '" << path << "': " << std::strerror(errno) << "\n";
        return EXIT_ERROR;
    }
    // The same cap as a scan, so the text shown is the text judged.
    std::vector<char> content(static_cast<std::size_t>(SCAN_READ_LIMIT) + 1);
    // Reads at most the limit; the one extra element of content leaves room for the terminator
    // appended below.
    const std::size_t got = std::fread(content.data(), 1, static_cast<std::size_t>(SCAN_READ_LIMIT), fp.get());
    if (std::ferror(fp.get())) {
        // A read error can leave errno at zero, in which case the text for EIO is reported
        // instead.
        err << "torvane-scan: cannot read '" << path << "': " << std::strerror(errno ? errno : EIO) << "\n";
        return EXIT_ERROR;
    }
    // Reading exactly the limit does not prove truncation, so one more byte is probed; a file of
    // exactly the limit counts as whole.
    const bool truncated = got == static_cast<std::size_t>(SCAN_READ_LIMIT) && std::fgetc(fp.get()) != EOF;
    content.resize(got);
    content.push_back('\0');

    std::string converted;
    const tagCONTENTTEXT prepared = TextOfContent(content.data(), got, converted);
    if (!prepared.pText) {
        err << "torvane-scan: cannot convert the UTF-16 text of '" << path << "'\n";
        return EXIT_ERROR;
    }
    const char* text = prepared.pText;
    const std::size_t length = prepared.nLength;

    if (!quiet) {
        if (truncated) err << "torvane-scan: only the first " << SCAN_READ_LIMIT << " bytes are read, as in a scan\n";
        if (!IsEncodedScript(text, length))
            err << "torvane-scan: '" << path
                << "' does not declare VBScript.Encode in a form a scan recognises; a scan judges it undecoded\n";
    }

    std::vector<char> output(length + 1);
    std::int32_t written = 0;
    int status = DECODE_INVALID_ARGS;
    // The output is zeroed before each code page. The loop stops at the first DECODE_OK, otherwise
    // status and written keep the last attempt; with an empty list status stays
    // DECODE_INVALID_ARGS and nothing is written.
    for (const unsigned int codePage : kEncodedScriptCodePages) {
        std::fill(output.begin(), output.end(), '\0');
        status = DecodeScriptEncoded(text, output.data(), static_cast<std::int32_t>(length), codePage, &written);
        if (!quiet) err << "torvane-scan: code page " << codePage << ": " << StatusName(status) << " (" << status << ")\n";
        if (status == DECODE_OK) break;
    }
    out.write(output.data(), written);
    out.flush();
    if (!quiet && status != DECODE_OK) err << "torvane-scan: no code page decoded cleanly; the last attempt is shown\n";
    return status == DECODE_OK ? EXIT_NOTHING_FOUND : EXIT_FOUND;
}
