#include "windows1252.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace results {

namespace {

struct IconvClose {
    void operator()(std::remove_pointer_t<iconv_t>* handle) const { iconv_close(handle); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter openConverter() {
    constexpr const char* source =
        std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
    const iconv_t handle = iconv_open("WINDOWS-1252", source);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no Windows-1252 converter on this system");
    }
    return Converter(handle);
}

} // namespace

QByteArray toWindows1252(const QString& text) {
    // Whole code points, so that a character outside the BMP becomes one "?", not two.
    std::u32string points = text.toStdU32String();
    const Converter converter = openConverter();

    QByteArray encoded(static_cast<qsizetype>(points.size()), Qt::Uninitialized);
    char* in = reinterpret_cast<char*>(points.data());
    std::size_t inLeft = points.size() * sizeof(char32_t);
    char* out = encoded.data();
    std::size_t outLeft = static_cast<std::size_t>(encoded.size());
    // A single-byte code page gives at most one byte per code point, so `out` never overflows.
    while (inLeft > 0) {
        if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno != EILSEQ) {
                throw std::runtime_error("Windows-1252 conversion failed");
            }
            *out++ = '?';
            --outLeft;
            in += sizeof(char32_t);
            inLeft -= sizeof(char32_t);
        }
    }
    encoded.truncate(out - encoded.data());
    return encoded;
}

} // namespace results
