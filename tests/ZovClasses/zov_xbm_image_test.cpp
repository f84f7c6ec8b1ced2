/*
 * Checks that wxXBMHandler reads, recognises and writes monochrome pictures as C source text,
 * first on streams directly and then through wxImage and its handler list. Pictures are given as
 * rows of characters, which image_from_rows turns into images and expect_pixels compares;
 * load_text and save_text run the handler over memory. Loads that must fail start from a small red
 * image that has to survive them. The global operator new is replaced for the whole program and
 * keeps a high-water mark, which a test must set to zero just before the load it measures. Tests
 * that need the handler list register the handlers themselves.
 */
#include "ZovClasses/zov_xbm_image.h"
#include "common/PrivateDisplay.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// The largest single allocation through operator new, so that a test can tell whether a load
// reserved memory for a size the file merely declares.
namespace {
// Atomic because operator new can be called on any thread. It is initialised as a constant, so
// allocations made before main already find it ready.
std::atomic<std::size_t> g_largestNew{0};

// Raises the mark to n if n is larger, then allocates. The mark rises before malloc is tried, so a
// huge request counts even when it fails.
void* counted_new(std::size_t n)
{
    std::size_t seen = g_largestNew.load();
    // A failed exchange reloads seen, so the loop ends either when n is stored or when another
    // thread has stored as much. With a mark of 100 and n = 300 it stores 300; if 500 arrives in
    // between, 500 stays.
    while (n > seen && !g_largestNew.compare_exchange_weak(seen, n)) {}
    // malloc may return null for zero bytes, but operator new must not, so one byte is requested
    // instead.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Replaces the operators for the whole program, toolkit calls that resolve to them included.
// Memory taken with malloc directly does not pass through here and is not counted.
void* operator new(std::size_t n) { return counted_new(n); }
void* operator new[](std::size_t n) { return counted_new(n); }
// The function is noexcept, so the bad_alloc from counted_new has to be caught here; let out, it
// would end the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try { return counted_new(n); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    try { return counted_new(n); } catch (...) { return nullptr; }
}
// All forms of new above take their memory from malloc, so each form of delete has to give it back
// with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Rows of '#' (black, bit set) and '.' (white).
using Rows = std::vector<std::string>;

// Compares size and pixels. The ASSERTs leave only this helper, not the calling test, and they
// come before the loops because these index rows by the image's size. There must be at least one
// row, and all rows must be as long as the first.
void expect_pixels(const wxImage& image, const Rows& rows)
{
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(image.GetHeight(), static_cast<int>(rows.size()));
    ASSERT_EQ(image.GetWidth(), static_cast<int>(rows.at(0).size()));
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_FALSE(image.HasMask());
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Black and white are the only results, with the same value in all three channels.
            const unsigned char want = rows[y][x] == '#' ? 0 : 255;
            EXPECT_EQ(image.GetRed(x, y), want) << "pixel " << x << "," << y;
            EXPECT_EQ(image.GetGreen(x, y), want) << "pixel " << x << "," << y;
            EXPECT_EQ(image.GetBlue(x, y), want) << "pixel " << x << "," << y;
        }
}

// The first row sets the width and no other row may be shorter. An empty list throws from at(0).
wxImage image_from_rows(const Rows& rows)
{
    wxImage image(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned char v = rows[y][x] == '#' ? 0 : 255;
            image.SetRGB(x, y, v, v, v);
        }
    return image;
}

// An image the failed loads must leave alone.
wxImage sentinel()
{
    // Red, because a loaded monochrome picture holds only black and white and so can never be
    // mistaken for it.
    wxImage image(2, 2);
    image.SetRGB(wxRect(0, 0, 2, 2), 255, 0, 0);
    return image;
}

// Red at 255 rules out a black pixel and green at 0 a white one, so one pixel and the size are
// enough to notice a replaced picture.
void expect_sentinel(const wxImage& image)
{
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetRed(1, 1), 255);
    EXPECT_EQ(image.GetGreen(1, 1), 0);
}

// Calls the handler directly, so neither registration nor detection plays a part. The stream reads
// from text without owning it, so text must outlive the load.
bool load_text(wxImage& image, const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    wxXBMHandler handler;
    return handler.LoadFile(&image, in);
}

// Takes the image by value since SaveFile wants a pointer to a non-const image. When ok is null a
// failed save goes unreported, and the result is whatever had been written until then.
std::string save_text(wxImage image, bool* ok = nullptr)
{
    wxMemoryOutputStream out;
    wxXBMHandler handler;
    const bool saved = handler.SaveFile(&image, out);
    if (ok) *ok = saved;
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    return text;
}

// A stream that cannot tell its length, as a pipe or socket would.
class UnsizedInputStream : public wxInputStream {
public:
    explicit UnsizedInputStream(std::string text) : text_(std::move(text)) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // pos_ grows by no more than what is left, so the subtraction cannot fall below zero.
        const size_t n = std::min(size, text_.size() - pos_);
        std::copy_n(text_.data() + pos_, n, static_cast<char*>(buffer));
        pos_ += n;
        // The end is reported by the first read that delivers nothing, not by the one that takes
        // the last bytes.
        if (n == 0) m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    std::string text_;
    size_t pos_ = 0;
};

// A stream that claims far more bytes than it holds.
class BoastingInputStream : public wxMemoryInputStream {
public:
    using wxMemoryInputStream::wxMemoryInputStream;
    // The braces make the 1 a wxFileOffset before it is shifted; as an int it would be too narrow
    // for 40 places.
    wxFileOffset GetLength() const override { return wxFileOffset{1} << 40; }
};

// A stream that takes only so many bytes, as a full disk would.
class FullOutputStream : public wxOutputStream {
public:
    explicit FullOutputStream(size_t room) : room_(room) {}

protected:
    // Only counts, without keeping the bytes. With room for 10, a write of 25 takes 10, sets the
    // error and leaves room for none.
    size_t OnSysWrite(const void*, size_t size) override
    {
        const size_t n = std::min(size, room_);
        room_ -= n;
        if (n < size) m_lasterror = wxSTREAM_WRITE_ERROR;
        return n;
    }

private:
    size_t room_;
};


// Opened as binary so that CR LF arrives as it was written. A file that cannot be opened gives an
// empty string.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---------------------------------------------------------------------------------------------
// Reading

struct GoodCase {
    const char* what;
    std::string text;
    Rows rows;
};

TEST(XbmLoad, WellFormedTextsGiveTheirPixels)
{
    // The lowest bit is the leftmost pixel: 0x01 blackens column 0 and 0x80 column 7. Rows start
    // on a new byte, so width 10 takes two bytes a row; in 0xff, 0xfe only the two lowest bits of
    // 0xfe count, white for column 8 and black for column 9. Width 17 takes three, and 0x1ff is
    // cut to 0xff.
    const GoodCase cases[] = {
        {"plain, last line without line end",
         "#define t_width 8\n#define t_height 2\nstatic unsigned char t_bits[] = {\n   0x01, 0x80};",
         {"#.......", ".......#"}},
        {"width 10 with CR LF; padding bits are ignored",
         "#define t_width 10\r\n#define t_height 2\r\nstatic unsigned char t_bits[] = {\r\n"
         "0x01, 0x02, 0xff, 0xfe  };\r\n",
         {"#........#", "########.#"}},
        {"width 3, hex digits in either case, with and without 0x",
         "#define t_width 3\n#define t_height 3\nstatic char t_bits[] = {\n0X05, 0xA, Fe };\n",
         {"#.#", ".#.", ".##"}},
        {"width 17 spans three bytes a row",
         "#define t_width 17\n#define t_height 1\nstatic char t_bits[] = {\n0x00, 0x00, 0x01 };\n",
         {"................#"}},
        {"values over 8 bits keep their low byte; values beyond the picture are ignored",
         "#define t_width 8\n#define t_height 1\nstatic char t_bits[] = {\n0x1ff, 0x00, 0x12 };\n",
         {"########"}},
        {"hot spot lines, blank lines and tabs",
         "#define\tt_width\t4\r\n\r\n\n#define t_height 1 \r\n#define t_x_hot 1\r\n#define t_y_hot 0\r\n"
         "static char t_bits[] = {\r\n\t0x09 };\r\n",
         {"#..#"}},
        {"one value per line, no blanks",
         "#define t_width 2\n#define t_height 3\nstatic char t_bits[]={\n0x1,\n0x2,\n0x3\n};\n",
         {"#.", ".#", "##"}},
        {"bytes split at commas with no blank after them",
         "#define t_width 16\n#define t_height 2\nstatic unsigned char t_bits[] = {\n0xff,0x01,0x80,0xff,\n};\n",
         {"#########.......", ".......#########"}},
        {"a declaration that begins with a hex-like word adds no value",
         "#define t_width 8\n#define t_height 1\nconst char bad_bits[] = {\n 0x01, 0x02 };\n",
         {"#......."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a 2 by 2 picture shows that a load replaces size and pixels of an image
        // already in use.
        wxImage image = sentinel();
        ASSERT_TRUE(load_text(image, c.text));
        expect_pixels(image, c.rows);
    }
}

TEST(XbmLoad, BadTextsFailAndLeaveTheImageAlone)
{
    // Ends with a line break so that the values start on a line of their own. Where they follow on
    // the declaration line, the first is lost with it: of 0x01 and 0x02 only one is left for an 8
    // by 2 picture that needs two.
    const std::string bits = "static unsigned char t_bits[] = {\n";
    // Each text has one thing wrong, in the width line, the height line or the values, and is
    // otherwise like a good one. 99999999999 is a proper number but beyond the int limit of
    // 2147483647.
    const std::pair<const char*, std::string> cases[] = {
        {"width 0", "#define t_width 0\n#define t_height 1\n" + bits + "0x00 };\n"},
        {"negative height", "#define t_width 8\n#define t_height -1\n" + bits + "0x00 };\n"},
        {"width line without a blank", "#define_t_width_8\n#define t_height 1\n" + bits + "0x00 };\n"},
        {"garbled width", "#define t_width 8x\n#define t_height 1\n" + bits + "0x00 };\n"},
        {"width not a number", "#define t_width eight\n#define t_height 1\n" + bits + "0x00 };\n"},
        {"width beyond int", "#define t_width 99999999999\n#define t_height 1\n" + bits + "0x00 };\n"},
        {"height line missing", "#define t_width 8\n" + bits + "0x00 };\n"},
        {"only a width line", "#define t_width 8"},
        {"header only", "#define t_width 8\n#define t_height 1\n"},
        {"too few values", "#define t_width 8\n#define t_height 2\n" + bits + "0x01 };\n"},
        {"data cut off in a value", "#define t_width 8\n#define t_height 2\n" + bits + "0x01, 0x"},
        {"garbled value", "#define t_width 8\n#define t_height 2\n" + bits + "0x01, 0xzz };\n"},
        {"values on the declaration line before its first comma are lost",
         "#define t_width 8\n#define t_height 2\nstatic unsigned char t_bits[] = { 0x01, 0x02 };\n"},
        {"no line breaks at all", "#define t_width 8 #define t_height 1 static char t_bits[] = { 0x01 };"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        wxImage image = sentinel();
        EXPECT_FALSE(load_text(image, text));
        expect_sentinel(image);
    }
}

TEST(XbmLoad, HugeDeclaredSizesFailWithoutReservingThem)
{
    const std::string tail = "static char t_bits[] = {\n0x01, 0x02, 0x03, 0x04 };\n";
    // All need more than the four values given, the last by only one. 65536 x 65536 is 2^32, which
    // wraps to 0 in 32 bits, and rounding a width of 2147483647 up to whole bytes overflows an
    // int; such a product or sum must not pass as small.
    const std::pair<int, int> sizes[] = {{2147483647, 2147483647}, {65536, 65536}, {2147483647, 1},
                                         {1, 2147483647}, {20000, 30000}, {8000, 8000}, {8, 5}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const std::string text =
            "#define t_width " + std::to_string(w) + "\n#define t_height " + std::to_string(h) + "\n" + tail;
        wxImage image = sentinel();
        // Reset after the text and the sentinel are made, so that only allocations of the load
        // count.
        g_largestNew = 0;
        EXPECT_FALSE(load_text(image, text));
        // The text is about a hundred characters long, so reading it stays far below 4096 bytes,
        // while 8000 x 8000 would need 8,000,000 values.
        EXPECT_LT(g_largestNew.load(), 4096u);
        expect_sentinel(image);
    }
}

TEST(XbmLoad, StreamOfUnknownOrZeroSizeIsRefused)
{
    // Static because the assert handler is a plain function pointer: its lambda can capture
    // nothing but can reach a static. It is cleared next since it would keep its entries if the
    // test ran again in the same process.
    static std::vector<wxString> conditions;
    conditions.clear();
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString& cond, const wxString& msg) {
            conditions.push_back(cond + " | " + msg);
        });
    const std::string text = "#define t_width 8\n#define t_height 1\nstatic char t_bits[] = {\n0x01 };\n";
    wxXBMHandler handler;

    UnsizedInputStream unsized(text);
    wxImage image = sentinel();
    EXPECT_FALSE(handler.LoadFile(&image, unsized));
    expect_sentinel(image);

    // A known length of zero is refused with the same message as an unknown one.
    wxMemoryInputStream empty("", 0);
    EXPECT_FALSE(handler.LoadFile(&image, empty));
    expect_sentinel(image);

    // Put back before the checks, as a failing ASSERT_EQ returns at once and would leave this
    // test's handler in place.
    wxSetAssertHandler(previous);
#if wxDEBUG_LEVEL
    // One assertion for each refused load. With wxDEBUG_LEVEL at 0 the toolkit's assertions are
    // compiled out, hence the condition around this block.
    ASSERT_EQ(conditions.size(), 2u);
    for (const auto& c : conditions)
        EXPECT_EQ(c, "\"length != 0\" | Cannot read XBM from stream of unknown size");  // the toolkit quotes it
#endif
}

TEST(XbmLoad, StreamShorterThanItsLengthFails)
{
    const std::string text = "#define t_width 8\n#define t_height 1\nstatic char t_bits[] = {\n0x01 };\n";
    wxXBMHandler handler;

    // Positioned past the start, the stream cannot deliver the length it reports.
    wxMemoryInputStream in(text.data(), text.size());
    // The reported length stays the full size while three bytes fewer can be read.
    in.SeekI(3);
    wxImage image = sentinel();
    EXPECT_FALSE(handler.LoadFile(&image, in));
    expect_sentinel(image);

    // A claimed terabyte is not reserved up front.
    BoastingInputStream boasting(text.data(), text.size());
    // Set to zero again right before the call. The stream claims 2^40 bytes and the largest single
    // request may be 2^20, about a millionth of that.
    g_largestNew = 0;
    EXPECT_FALSE(handler.LoadFile(&image, boasting));
    EXPECT_LE(g_largestNew.load(), 1u << 20);
    expect_sentinel(image);
}

// ---------------------------------------------------------------------------------------------
// Format detection

TEST(XbmCanRead, OnlyTheDefineSignatureIsTaken)
{
    // The signature is the eight characters of "#define" and one blank, at the very start and in
    // lower case. Seven characters, a tab in place of the blank or a blank in front are all
    // refused.
    const std::pair<std::string, bool> cases[] = {
        {"#define t_width 8\n", true},
        {"#define ", true},
        {"#define", false},
        {"#defin", false},
        {"", false},
        {"#DEFINE t_width 8\n", false},
        {"#define\tt_width 8\n", false},
        {" #define t_width 8\n", false},
        {"/* XPM */\nstatic char *x[] = {\n", false},
        {std::string("\x89PNG\r\n\x1a\n", 8), false},
        {"BM\x36\0\0\0\0\0", false},
    };
    wxXBMHandler handler;
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        wxMemoryInputStream in(text.data(), text.size());
        EXPECT_EQ(handler.CanRead(in), want);
        // Looking must not use up the stream: during detection the next handler, or the load
        // itself, reads from the same position.
        EXPECT_EQ(in.TellI(), 0);
    }
}

TEST(XbmCanRead, DetectionPicksTheHandlerOnlyForXbmStreams)
{
    // Called here so that the test also works when it is run alone.
    zov::register_image_handlers();
    const std::string xbm = "#define t_width 3\n#define t_height 1\nstatic char t_bits[] = {\n0x05 };\n";
    wxMemoryInputStream in(xbm.data(), xbm.size());
    EXPECT_TRUE(wxImage::CanRead(in));
    wxImage image;
    // Reads the stream that CanRead has just looked at, which works only because the position was
    // put back.
    ASSERT_TRUE(image.LoadFile(in, wxBITMAP_TYPE_ANY));
    expect_pixels(image, {"#.#"});

    // The same picture after a comment line is not offered to the handler.
    wxLogNull quiet;
    const std::string commented = "/* note */\n" + xbm;
    wxMemoryInputStream other(commented.data(), commented.size());
    EXPECT_FALSE(wxImage::CanRead(other));
    wxImage untouched = sentinel();
    EXPECT_FALSE(untouched.LoadFile(other, wxBITMAP_TYPE_ANY));
    expect_sentinel(untouched);
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST(XbmSave, KnownImagesGiveTheExactText)
{
    // An image without a file name option gets the name "xbm", and lines end in CR LF.
    const std::string head10x2 =
        "#define xbm_width 10\r\n#define xbm_height 2\r\nstatic unsigned char xbm_bits[] = {\r\n";
    // The second row has columns 1 to 8 black: bits 1 to 7 of the first byte give 0xfe, and column
    // 8 is bit 0 of the second byte, 0x01.
    EXPECT_EQ(save_text(image_from_rows({"#........#", ".########."})),
              head10x2 + "0x01, 0x02, 0xfe, 0x01  };\r\n");

    // Twelve bytes fill exactly one line; thirteen spill one onto the next.
    Rows rows;
    // Row y spells the number y in bits with the lowest on the left, so the rows must come out as
    // the values 0x00 to 0x0c in order.
    for (int y = 0; y < 13; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) row += ((y >> x) & 1) ? '#' : '.';
        rows.push_back(row);
    }
    const std::string twelveValues =
        "0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b";
    EXPECT_EQ(save_text(image_from_rows(rows)),
              "#define xbm_width 8\r\n#define xbm_height 13\r\nstatic unsigned char xbm_bits[] = {\r\n" +
                  twelveValues + ", \r\n0x0c  };\r\n");
    // Twelve rows end exactly with a full line. The break that follows a twelfth value then comes
    // before the closing brace, which stands on a line of its own.
    rows.pop_back();
    EXPECT_EQ(save_text(image_from_rows(rows)),
              "#define xbm_width 8\r\n#define xbm_height 12\r\nstatic unsigned char xbm_bits[] = {\r\n" +
                  twelveValues + "  \r\n};\r\n");
}

TEST(XbmSave, DarknessThresholdDecidesTheBit)
{
    struct Case {
        unsigned char r, g, b;
        const char* bits;
    };
    // Grey turns from black to white between 127 and 128. Pure red and pure green have the same
    // mean of 85, yet only red sets the bit, so the channels do not weigh alike. With green at 200
    // and blue at 9, one step of red from 30 to 31 tips the result.
    const Case cases[] = {
        {128, 128, 128, "0x00"}, {127, 127, 127, "0x01"}, {0, 0, 0, "0x01"},       {255, 255, 255, "0x00"},
        {255, 0, 0, "0x01"},     {0, 255, 0, "0x00"},     {0, 0, 255, "0x01"},     {30, 200, 9, "0x01"},
        {31, 200, 9, "0x00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        wxImage image(1, 1);
        image.SetRGB(0, 0, c.r, c.g, c.b);
        const std::string text = save_text(image);
        EXPECT_NE(text.find(std::string("{\r\n") + c.bits + "  };\r\n"), std::string::npos) << text;
    }
}

TEST(XbmSave, NameComesFromTheFileNameOption)
{
    // Folder and last extension go, and dots and punctuation left in the name become underscores,
    // while letters outside ASCII stay as UTF-8. A path ending in a slash leaves an empty name and
    // lines such as "#define _width 1".
    const std::pair<wxString, std::string> cases[] = {
        {"/some/folder/my-icon.old.png", "my_icon_old"},
        {"plain", "plain"},
        {"a-b=c+d!e#f%g&h(i)j^k,l.m\"n|o~p;q<r>s.xbm", "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s"},
        {wxString::FromUTF8("/tmp/gr\xc3\xbcn.xbm"), "gr\xc3\xbcn"},
        {"/some/folder/", ""},
    };
    for (const auto& [option, name] : cases) {
        SCOPED_TRACE(name);
        wxImage image(1, 1);
        image.SetOption(wxIMAGE_OPTION_FILENAME, option);
        const std::string text = save_text(image);
        // rfind with position 0 tries only the start of the text, so this asks whether the text
        // begins with the three lines.
        EXPECT_EQ(text.rfind("#define " + name + "_width 1\r\n#define " + name + "_height 1\r\nstatic unsigned char " +
                                 name + "_bits[] = {\r\n",
                             0),
                  0u)
            << text;
    }
}

TEST(XbmSave, LongNameIsShortenedSoEveryLineFitsItsBuffer)
{
    wxImage image = image_from_rows({"#.#"});
    image.SetOption(wxIMAGE_OPTION_FILENAME, wxString(600, 'n'));
    bool ok = false;
    const std::string text = save_text(image, &ok);
    ASSERT_TRUE(ok);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size() + 1, 511u);  // getline drops the LF; 511 + NUL
    // The declaration is the longest line: 21 characters before the name and 13 after it, CR LF
    // included. 21 + 477 + 13 = 511, and the closing NUL makes 512.
    EXPECT_NE(text.find("static unsigned char " + std::string(477, 'n') + "_bits[] = {\r\n"), std::string::npos);

    // Several bytes per character: never cut inside one.
    image.SetOption(wxIMAGE_OPTION_FILENAME, wxString(300, wxUniChar(0x00FC)));
    const std::string umlauts = save_text(image);
    std::string name;
    // This letter takes two bytes, so 238 of them fill 476 of the 477 bytes. The odd byte stays
    // unused rather than holding half a letter.
    for (int i = 0; i < 238; ++i) name += "\xc3\xbc";
    EXPECT_EQ(umlauts.rfind("#define " + name + "_width 3\r\n", 0), 0u);

    wxImage back;
    // The text with the 477 character name must also be readable again.
    wxMemoryInputStream in(text.data(), text.size());
    wxXBMHandler handler;
    ASSERT_TRUE(handler.LoadFile(&back, in));
    expect_pixels(back, {"#.#"});
}

TEST(XbmSave, IncompleteWriteIsReported)
{
    wxXBMHandler handler;
    wxImage image = image_from_rows({"#........#", ".########."});
    const std::string full = save_text(image);
    // Fails at the very start, inside the first line and at the last byte. The last case shows
    // that the end of the text is checked too; a stream with exactly enough room must succeed.
    for (size_t room : {size_t{0}, size_t{10}, full.size() - 1}) {
        SCOPED_TRACE(room);
        FullOutputStream out(room);
        EXPECT_FALSE(handler.SaveFile(&image, out));
    }
    FullOutputStream roomy(full.size());
    EXPECT_TRUE(handler.SaveFile(&image, roomy));

    // An image without data is refused before a single byte is written.
    wxImage invalid;
    wxMemoryOutputStream out;
    EXPECT_FALSE(handler.SaveFile(&invalid, out));
    EXPECT_EQ(out.GetLength(), 0);
}

// ---------------------------------------------------------------------------------------------
// Round trip and registration

TEST(XbmRoundTrip, OddSizedPictureComesBackPixelForPixel)
{
    Rows rows;
    for (int y = 0; y < 7; ++y) {
        std::string row;
        // Has no left-right symmetry, so a mirrored row would show: the first row begins "#..#.".
        // Width 13 leaves three padding bits a row, and 7 rows of two bytes make 14 values, more
        // than one line of twelve.
        for (int x = 0; x < 13; ++x) row += ((x * 7 + y * 3) % 5 < 2) ? '#' : '.';
        rows.push_back(row);
    }
    const std::string text = save_text(image_from_rows(rows));
    wxImage back;
    ASSERT_TRUE(load_text(back, text));
    expect_pixels(back, rows);
    // Saving what was loaded gives the same text again, so padding bits, name and line breaks
    // carry nothing over from the first image.
    EXPECT_EQ(save_text(back), text);
}

TEST(XbmRegistration, HandlerIsRegisteredOnceAndKnownByName)
{
    zov::register_image_handlers();
    // The second call must add nothing; the count below would otherwise find two handlers of this
    // type.
    zov::register_image_handlers();
    int xbmHandlers = 0;
    for (const wxObject* node : wxImage::GetHandlers())
        if (static_cast<const wxImageHandler*>(node)->GetType() == wxBITMAP_TYPE_XBM) ++xbmHandlers;
    EXPECT_EQ(xbmHandlers, 1);

    // Lookups by type, by extension and by MIME type must all lead to the one registered object.
    wxImageHandler* handler = wxImage::FindHandler(wxBITMAP_TYPE_XBM);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler, wxImage::FindHandler("xbm", wxBITMAP_TYPE_ANY));
    EXPECT_EQ(handler, wxImage::FindHandlerMime("image/xbm"));
    EXPECT_EQ(handler->GetName(), "XBM file");
    EXPECT_EQ(handler->GetExtension(), "xbm");
    EXPECT_EQ(static_cast<int>(handler->GetType()), 7);
    EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_PNG), nullptr);

    // Creates the handler by its class name through the toolkit's runtime class information. The
    // object belongs to the caller and is not the registered one, so it is deleted here.
    wxObject* made = wxCreateDynamicObject("wxXBMHandler");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(wxDynamicCast(made, wxXBMHandler), nullptr);
    EXPECT_STREQ(made->GetClassInfo()->GetBaseClassName1(), wxT("wxImageHandler"));
    delete made;

    const std::string text = "#define t_width 3\n#define t_height 1\nstatic char t_bits[] = {\n0x05 };\n";
    wxMemoryInputStream in(text.data(), text.size());
    EXPECT_EQ(handler->GetImageCount(in), 1);
}

TEST(XbmRegistration, FilesAreSavedAndLoadedThroughTheToolkit)
{
    zov::register_image_handlers();
    const spawn::TempDir folder("xbm");  // removed also when a check below ends the test
    const auto dir = folder.path();
    const auto path = dir / "my-icon.old.xbm";
    const Rows rows = {"#.........#", ".#.......#.", "..#######.."};

    // The type follows from the file's extension. The names expected in the text come from the
    // path, though the test sets no file name option itself.
    ASSERT_TRUE(image_from_rows(rows).SaveFile(wxString(path.string())));
    const std::string text = read_file(path);
    EXPECT_EQ(text.rfind("#define my_icon_old_width 11\r\n#define my_icon_old_height 3\r\n", 0), 0u) << text;

    wxImage byType;
    ASSERT_TRUE(byType.LoadFile(wxString(path.string()), wxBITMAP_TYPE_XBM));
    expect_pixels(byType, rows);
    // No type is given, so the handler is found by looking at the content.
    wxImage detected(wxString(path.string()));
    expect_pixels(detected, rows);

    // A file cut short on disk fails cleanly.
    const auto cut = dir / "cut.xbm";
    // The picture needs 11 x 3 pixels, or six values. The last 20 characters hold the ending, two
    // values and half of another, so three whole values and a bare "0x" remain. The unnamed stream
    // closes at the end of the statement, before the file is loaded.
    std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() - 20);
    wxLogNull quiet;
    wxImage failed = sentinel();
    EXPECT_FALSE(failed.LoadFile(wxString(cut.string()), wxBITMAP_TYPE_ANY));
    expect_sentinel(failed);
}

}  // namespace

// On a display of the test's own; a toolkit that cannot start says why instead of ending silently.
int main(int argc, char** argv) { return run_on_private_display(argc, argv, "monochrome picture"); }
