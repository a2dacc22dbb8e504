// The file classifier that File > Open asks which window a file belongs to.
// Whatever the file holds it answers a sum of the type bits (0 to 31), never
// "unreadable" for a file that exists, and the same answer whatever the line
// ends (LF, CR LF, CR) and with or without a UTF-8 byte-order mark.
#include "FuzzSupport.h"
#include "QtHost.h"

#include "common/FileClassifier.h"

#include <string>

using namespace veltrano;

namespace {

int32_t classify(const char* name, const std::string& content)
{
    const QString path
        = fuzz::writeInput(name, reinterpret_cast<const uint8_t*>(content.data()), content.size());
    return Utilities::fileType(path);
}

std::string replaceAll(std::string text, char from, const std::string& to)
{
    std::string out;
    out.reserve(text.size() * to.size());
    for (char c : text) {
        if (c == from)
            out += to;
        else
            out += c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    const int32_t type = classify("input.txt", content);
    FUZZ_CHECK(type >= 0 && type <= 31, "fileType = " + std::to_string(type));

    // Plain text: the answer does not depend on how its lines end or on a leading mark.
    const bool plain = content.find('\r') == std::string::npos && content.find('\0') == std::string::npos
        && (content.empty() || static_cast<unsigned char>(content[0]) < 0x80);
    if (!plain)
        return 0;
    FUZZ_CHECK(classify("crlf.txt", replaceAll(content, '\n', "\r\n")) == type, "CR LF line ends change the type");
    FUZZ_CHECK(classify("cr.txt", replaceAll(content, '\n', "\r")) == type, "CR line ends change the type");
    FUZZ_CHECK(classify("bom.txt", "\xEF\xBB\xBF" + content) == type, "a byte-order mark changes the type");
    return 0;
}
