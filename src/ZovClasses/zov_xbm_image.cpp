#include "ZovClasses/zov_xbm_image.h"

#include <wx/filename.h>
#include <wx/stream.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

static_assert(wxBITMAP_TYPE_XBM == 7, "stored handler lists name the XBM type by its number");

wxIMPLEMENT_DYNAMIC_CLASS(wxXBMHandler, wxImageHandler);

namespace {

// Every header line is formatted into a buffer of this size, terminating NUL included.
constexpr std::size_t kLineBuffer = 512;
// The longest fixed part of a header line: "static unsigned char " + "_bits[] = {" + "\r\n".
constexpr std::size_t kDeclarationText = 34;
constexpr std::size_t kMaxNameBytes = kLineBuffer - 1 - kDeclarationText;

constexpr std::size_t kReadPiece = 64 * 1024;

constexpr std::string_view kSignature = "#define ";
// Characters of a file name that cannot stand in a C identifier.
constexpr std::string_view kNameSpecials = "-=+!#%&()^,.\"|~;<>";

struct XbmBits {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_word_char(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Hands out the non-empty lines of a text split at CR and LF.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    std::optional<std::string_view> next()
    {
        while (pos_ < text_.size()) {
            const std::size_t end = std::min(text_.find_first_of("\r\n", pos_), text_.size());
            const std::string_view line = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
            if (!line.empty()) return line;
        }
        return std::nullopt;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The decimal number after the last blank of a "#define" line; 0 when there is none.
int header_number(std::string_view line)
{
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    const std::size_t blank = line.find_last_of(" \t");
    if (blank == std::string_view::npos) return 0;
    const std::string_view token = line.substr(blank + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc{} || end != token.data() + token.size()) return 0;
    return value;
}

// The hexadecimal number a piece of a data line starts with, truncated to 8 bits. A piece that
// starts with a word ("char", "static") or a garbled value ("0xzz") carries no byte.
std::optional<unsigned char> piece_value(std::string_view piece)
{
    std::size_t i = 0;
    while (i < piece.size() && is_blank(piece[i])) ++i;
    if (i + 2 < piece.size() && piece[i] == '0' && (piece[i + 1] == 'x' || piece[i + 1] == 'X')
        && hex_digit(piece[i + 2]) >= 0)
        i += 2;
    const std::size_t first = i;
    unsigned value = 0;
    for (int d; i < piece.size() && (d = hex_digit(piece[i])) >= 0; ++i) value = (value * 16 + d) & 0xffu;
    if (i == first) return std::nullopt;
    if (i < piece.size() && is_word_char(piece[i])) return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::optional<XbmBits> decode(std::string_view text)
{
    LineReader lines(text);
    XbmBits xbm;
    const auto widthLine = lines.next();
    if (!widthLine || (xbm.width = header_number(*widthLine)) <= 0) return std::nullopt;
    const auto heightLine = lines.next();
    if (!heightLine || (xbm.height = header_number(*heightLine)) <= 0) return std::nullopt;

    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(xbm.width) + 7) / 8;
    const std::uint64_t needed = rowBytes * static_cast<std::uint64_t>(xbm.height);
    // Each value takes at least one character, so a declared size the text cannot hold fails
    // before anything is allocated for it; the picture must also fit a wxImage (3 bytes a pixel).
    if (needed > text.size()) return std::nullopt;
    if (static_cast<std::uint64_t>(xbm.width) * static_cast<std::uint64_t>(xbm.height) > INT_MAX / 3)
        return std::nullopt;
    xbm.bytes.reserve(needed);

    while (xbm.bytes.size() < needed) {
        const auto line = lines.next();
        if (!line) break;
        std::size_t start = 0;
        while (start <= line->size() && xbm.bytes.size() < needed) {
            const std::size_t comma = std::min(line->find(',', start), line->size());
            if (const auto value = piece_value(line->substr(start, comma - start)))
                xbm.bytes.push_back(*value);
            start = comma + 1;
        }
    }
    if (xbm.bytes.size() != needed) return std::nullopt;
    return xbm;
}

// The identifier written before "_width", "_height" and "_bits".
std::string xbm_name(const wxImage& image)
{
    wxString name = "xbm";
    if (image.HasOption(wxIMAGE_OPTION_FILENAME))
        name = wxFileName(image.GetOption(wxIMAGE_OPTION_FILENAME)).GetName();
    for (wxString::iterator it = name.begin(); it != name.end(); ++it) {
        const wxUniChar c = *it;
        if (c.IsAscii() && kNameSpecials.find(static_cast<char>(c.GetValue())) != std::string_view::npos)
            *it = '_';
    }
    const wxScopedCharBuffer bytes = name.mb_str(wxConvWhateverWorks);
    std::string out = bytes.data() ? std::string(bytes.data(), bytes.length()) : std::string();
    // Keep every header line inside its buffer; cut on a character boundary.
    if (out.size() > kMaxNameBytes) {
        std::size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

}  // namespace

wxXBMHandler::wxXBMHandler()
{
    m_name = "XBM file";
    m_extension = "xbm";
    m_type = wxBITMAP_TYPE_XBM;
    m_mime = "image/xbm";
}

bool wxXBMHandler::DoCanRead(wxInputStream& stream)
{
    char head[kSignature.size()];
    return stream.ReadAll(head, sizeof head) && std::string_view(head, sizeof head) == kSignature;
}

bool wxXBMHandler::LoadFile(wxImage* image, wxInputStream& stream, bool /*verbose*/, int /*index*/)
{
    const wxFileOffset streamLength = stream.GetLength();
    const std::size_t length =
        streamLength == wxInvalidOffset || streamLength < 0 ? 0 : static_cast<std::size_t>(streamLength);
    wxCHECK_MSG(length != 0, false, "Cannot read XBM from stream of unknown size");
    if (!image) return false;

    // Read in pieces so that memory follows the bytes that really arrive, not the length claimed.
    std::optional<XbmBits> xbm;
    try {
        std::string text;
        while (text.size() < length) {
            const std::size_t have = text.size();
            text.resize(have + std::min(kReadPiece, length - have));
            stream.Read(text.data() + have, text.size() - have);
            text.resize(have + stream.LastRead());
            if (text.size() == have) break;
        }
        if (text.size() != length) return false;
        xbm = decode(text);
    } catch (const std::exception&) {
        return false;
    }
    if (!xbm) return false;

    wxImage picture(xbm->width, xbm->height, false);
    if (!picture.IsOk()) return false;
    unsigned char* rgb = picture.GetData();
    const std::size_t rowBytes = (static_cast<std::size_t>(xbm->width) + 7) / 8;
    for (int y = 0; y < xbm->height; ++y) {
        const unsigned char* row = xbm->bytes.data() + rowBytes * y;
        for (int x = 0; x < xbm->width; ++x) {
            const bool set = (row[x / 8] >> (x % 8)) & 1;
            const unsigned char level = set ? 0 : 255;
            *rgb++ = level;
            *rgb++ = level;
            *rgb++ = level;
        }
    }
    *image = picture;
    return true;
}

bool wxXBMHandler::SaveFile(wxImage* image, wxOutputStream& stream, bool /*verbose*/)
{
    if (!image || !image->IsOk()) return false;
    const std::string name = xbm_name(*image);
    const int width = image->GetWidth();
    const int height = image->GetHeight();

    std::string text;
    char line[kLineBuffer];
    auto append = [&](int n) {
        if (n > 0) text.append(line, std::min(static_cast<std::size_t>(n), sizeof line - 1));
    };
    append(std::snprintf(line, sizeof line, "#define %s_width %d%s", name.c_str(), width, "\r\n"));
    append(std::snprintf(line, sizeof line, "#define %s_height %d%s", name.c_str(), height, "\r\n"));
    append(std::snprintf(line, sizeof line, "static unsigned char %s_bits[] = {%s", name.c_str(), "\r\n"));

    const std::size_t total = (static_cast<std::size_t>(width) + 7) / 8 * static_cast<std::size_t>(height);
    std::size_t written = 0;
    const unsigned char* rgb = image->GetData();
    for (int y = 0; y < height; ++y) {
        unsigned byte = 0;
        for (int x = 0; x < width; ++x, rgb += 3) {
            if (30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2] <= 12799) byte |= 1u << (x % 8);
            if (x % 8 == 7 || x == width - 1) {
                ++written;
                append(std::snprintf(line, sizeof line, "0x%02x%c ", byte, written == total ? ' ' : ','));
                if (written % 12 == 0) text += "\r\n";
                byte = 0;
            }
        }
    }
    text += "};\r\n";
    return stream.WriteAll(text.data(), text.size());
}

namespace zov {

void register_image_handlers()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_XBM)) return;  // already done
    wxInitAllImageHandlers();
    wxImage::AddHandler(new wxXBMHandler);
}

}  // namespace zov
