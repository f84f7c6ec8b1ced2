// The binary data file: byte layout, passwords in the editor and the runtime, refused and damaged files.
// No display: the fonts stay descriptions in the FontBlock here (binary_data_file_fonts_test covers them).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <csignal>

#include <gtest/gtest.h>

#include "document/DataFileFixtures.h"
#include "document/BinaryDataFile.h"

namespace zov {
namespace {

using testing::FakePrompt;
using testing::file_bytes;
using testing::fill_every_kind;
using testing::TempDir;
using testing::write_bytes;
using Bytes = std::vector<unsigned char>;

// Writes binary data files into a temporary directory, checks their bytes against the layout, and
// reads them back whole, patched or cut short. The file starts with eleven big-endian header
// words, which be32() and put_be32() read and patch; the password, the FontBlock and the records
// follow as they lie in memory. The tests on rejected files read into the document from
// untouched_marker() and then call expect_untouched(), because such a file must not change the
// open document. A FakePrompt stands for the editor and a null prompt for the runtime, which never
// asks.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// Overwrites four bytes in place, highest byte first, and does not grow the vector, so at + 3 must
// already lie inside it.
void put_be32(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<unsigned char>(v >> 24);
    b[at + 1] = static_cast<unsigned char>(v >> 16);
    b[at + 2] = static_cast<unsigned char>(v >> 8);
    b[at + 3] = static_cast<unsigned char>(v);
}

// Compares a record's memory image, padding included, with the bytes at `at`. The length is
// checked first, so a file that is too short gives false and nothing is read past its end.
template <typename T>
bool same_bytes(const T& a, const Bytes& file, std::size_t at) {
    return at + sizeof(T) <= file.size() && std::memcmp(&a, file.data() + at, sizeof(T)) == 0;
}

// The smallest document used for layout checks. Name, x and width depend on the slot number, such
// as "w2", 2 and 102, so records that are swapped or shifted by one do not compare equal.
std::unique_ptr<AppData> three_windows() {
    auto d = std::make_unique<AppData>();
    d->window_count = 3;
    for (int i = 1; i <= 3; ++i) {
        set_name(d->windows[i].name, std::string("w").append(std::to_string(i)));
        d->windows[i].x = i;
        d->windows[i].width = 100 + i;
    }
    d->cycle_time = 200;
    set_field_text(d->font_block.application_font, "Sans 10");
    return d;
}

// A document whose every header field and table slot the tests can recognise after a read that must
// not have touched it.
std::unique_ptr<AppData> untouched_marker() {
    auto d = std::make_unique<AppData>();
    // These values differ from what the files of three_windows() hold, which is version 17, width
    // 640, 3 windows and 200 ms, so a header that was copied too early is noticed.
    d->version_major = 77;
    d->application_width = 1234;
    d->window_count = 5;
    d->cycle_time = 999;
    set_name(d->windows[1].name, "keep");
    set_field_text(d->font_block.application_font, "Keep 9");
    return d;
}

// Has to be kept in step with untouched_marker(). The key count of 0 and the last scale index of
// 15 are not set there; they are the defaults of a new document.
void expect_untouched(const AppData& d) {
    EXPECT_EQ(d.version_major, 77);
    EXPECT_EQ(d.application_width, 1234);
    EXPECT_EQ(d.window_count, 5);
    EXPECT_EQ(d.key_count, 0);
    EXPECT_EQ(d.last_scale_index, 15);
    EXPECT_EQ(d.cycle_time, 999);
    EXPECT_EQ(field_text(d.windows[1].name), "keep");
    EXPECT_EQ(field_text(d.font_block.application_font), "Keep 9");
}

// The size adds up from 44 header bytes, 1 password length byte, 304 bytes of FontBlock and 2164
// bytes of records. A change to a record's size breaks this test, and with it the reading of files
// already saved.
TEST(BinaryDataFileTest, LayoutOfThreeWindowsWithoutPasswordIs2513Bytes) {
    TempDir dir;
    auto d = three_windows();
    d->application_width = 1024;
    d->application_height = 768;
    d->version_major = 3;
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("a.qdat"), "", *d, nullptr).ok());

    const Bytes b = file_bytes(dir.path("a.qdat"));
    ASSERT_EQ(b.size(), 2513u);
    // In order: major and minor version, width, height, then the counts of windows, keys, objects,
    // actions, commands and setups, and the last scale index.
    const std::uint32_t header[] = {17, 1, 1024, 768, 3, 0, 0, 0, 0, 0, 15};
    for (std::size_t i = 0; i < std::size(header); ++i) EXPECT_EQ(be32(b, 4 * i), header[i]) << "word " << i;
    // The writer stamps the current version into the document as well as into the file; it was set
    // to 3 above.
    EXPECT_EQ(d->version_major, 17);
    EXPECT_EQ(d->version_minor, 1);
    EXPECT_EQ(b[44], 0);  // no password

    const std::size_t block = 45;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[block])), "Sans 10");
    // The block is a memory image, so its number is little-endian, unlike the big-endian header
    // words before it.
    EXPECT_EQ(b[block + 300], 0xC8);  // 200 ms, little-endian
    EXPECT_EQ(b[block + 301], 0x00);
    EXPECT_EQ(b[block + 302], 0x00);
    EXPECT_EQ(b[block + 303], 0x00);

    std::size_t at = block + 304;
    // Windows are stored from slot 1 up to the count. Slot 0, the application area, is not in the
    // file.
    for (int i = 1; i <= 3; ++i, at += sizeof(WindowRecord)) EXPECT_TRUE(same_bytes(d->windows[i], b, at));
    // Setups start at slot 0, so one record is stored even with a setup count of 0.
    EXPECT_TRUE(same_bytes(d->setups[0], b, at));
    at += sizeof(DiagramSetupRecord);
    // The scales run up to and including the last index, so 15 means sixteen records.
    for (int i = 0; i <= 15; ++i, at += sizeof(ScaleDefinition)) EXPECT_TRUE(same_bytes(ScalePresets[i], b, at));
    // Nothing may follow the last scale; a stray byte would show here.
    EXPECT_EQ(at, b.size());
}

// The password is stored as one length byte at 44 and then its characters with no NUL. Everything
// after it moves back by that length.
TEST(BinaryDataFileTest, PasswordBlockPrecedesTheFontBlock) {
    struct Case {
        wxString password;
        std::string stored;
    };
    // Each character outside ASCII becomes one "_", however many UTF-8 bytes it has, so the second
    // password takes 9 bytes and not 12. The last one has 255 characters, the most that a single
    // length byte can count.
    const Case cases[] = {
        {"geheim", "geheim"},
        {wxString::FromUTF8("p\xC3\xA4sswort\xE2\x82\xAC"), "p_sswort_"},  // outside ASCII becomes "_"
        {wxString(255, 'x'), std::string(255, 'x')},
    };
    TempDir dir;
    for (const Case& c : cases) {
        auto d = three_windows();
        ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("p.qdat"), c.password, *d, nullptr).ok());
        const Bytes b = file_bytes(dir.path("p.qdat"));
        ASSERT_EQ(b.size(), 2513u + c.stored.size());
        EXPECT_EQ(b[44], c.stored.size());
        EXPECT_EQ(std::string(b.begin() + 45, b.begin() + 45 + static_cast<long>(c.stored.size())), c.stored);
        // For "geheim" this is offset 45 + 6 + 300 = 351, the low byte of the cycle time.
        EXPECT_EQ(b[45 + c.stored.size() + 300], 0xC8);  // the FontBlock follows the password at once
    }
}

// Writes a document with records of each kind, reads it into a new one and compares the memory
// images, so a field added to a record is covered without a change here.
TEST(BinaryDataFileTest, EveryRecordKindRoundTrips) {
    TempDir dir;
    auto d = std::make_unique<AppData>();
    fill_every_kind(*d);
    d->objects[1].own_index = 3;  // run state and bytes after a text's NUL are images too
    d->objects[1].sweep_position = 1.5f;
    d->keys[2].text[150] = 'z';
    d->scales[0].rotation = 9;    // the presets are part of the file
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("all.qdat"), "pw", *d, nullptr).ok());

    auto r = std::make_unique<AppData>();
    r->current_key = 2;  // the binary reader leaves the current indices alone
    r->current_window = 1;
    FakePrompt editor;
    editor.passwords.push_back(wxString("pw"));
    ASSERT_TRUE(read_binary_data_file(dir.wx("all.qdat"), *r, nullptr, &editor).ok());
    EXPECT_EQ(r->current_key, 2);
    EXPECT_EQ(r->current_window, 1);

    EXPECT_EQ(r->version_major, 17);
    EXPECT_EQ(r->version_minor, 1);
    EXPECT_EQ(r->application_width, 800);
    EXPECT_EQ(r->application_height, 600);
    EXPECT_EQ(r->cycle_time, 150);
    EXPECT_EQ(r->window_count, d->window_count);
    EXPECT_EQ(r->key_count, d->key_count);
    EXPECT_EQ(r->object_count, d->object_count);
    EXPECT_EQ(r->action_count, d->action_count);
    EXPECT_EQ(r->command_count, d->command_count);
    EXPECT_EQ(r->setup_count, d->setup_count);
    EXPECT_EQ(r->last_scale_index, d->last_scale_index);
    // Compares slots `from` to `to`, both included. With from 1 and a count of 0 the length is
    // zero and the result is true, so the check says something only for tables that
    // fill_every_kind() has filled.
    const auto same = [](const auto& a, const auto& b, int from, int to) {
        return std::memcmp(&a[from], &b[from], sizeof(a[0]) * static_cast<std::size_t>(to - from + 1)) == 0;
    };
    EXPECT_TRUE(same(d->windows, r->windows, 1, d->window_count));
    EXPECT_TRUE(same(d->keys, r->keys, 1, d->key_count));
    EXPECT_TRUE(same(d->objects, r->objects, 1, d->object_count));
    EXPECT_TRUE(same(d->actions, r->actions, 1, d->action_count));
    EXPECT_TRUE(same(d->commands, r->commands, 1, d->command_count));
    // Setups and scales are compared from slot 0, because the file stores that slot for them.
    EXPECT_TRUE(same(d->setups, r->setups, 0, d->setup_count));
    EXPECT_TRUE(same(d->scales, r->scales, 0, d->last_scale_index));
    EXPECT_EQ(std::memcmp(&d->font_block, &r->font_block, sizeof(FontBlock)), 0);
}

// A version 16 file as older editors wrote it: no password byte, the FontBlock at 44.
TEST(BinaryDataFileTest, Version16HasNoPasswordByte) {
    TempDir dir;
    auto d = three_windows();
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("v17.qdat"), "", *d, nullptr).ok());
    Bytes b = file_bytes(dir.path("v17.qdat"));
    // Only the major version word is changed; it is what tells the reader whether a password byte
    // follows the header.
    put_be32(b, 0, 16);
    // Removing this one byte is enough because the file was written without a password. With one,
    // its characters would have to go too.
    b.erase(b.begin() + 44);
    write_bytes(dir.path("v16.qdat"), b);

    auto r = std::make_unique<AppData>();
    FakePrompt editor;
    ASSERT_TRUE(read_binary_data_file(dir.wx("v16.qdat"), *r, nullptr, &editor).ok());
    EXPECT_TRUE(editor.asked.empty());
    // The document keeps the version found in the file. It is the writer that raises it to 17.
    EXPECT_EQ(r->version_major, 16);
    EXPECT_EQ(r->cycle_time, 200);
    EXPECT_EQ(field_text(r->font_block.application_font), "Sans 10");
    EXPECT_EQ(r->window_count, 3);
    EXPECT_EQ(field_text(r->windows[3].name), "w3");
}

// The typed text goes through the same replacement as the stored one before they are compared. So
// the original with its umlaut and the plain "Geh_im" both open the file, while a different case,
// a prefix or a longer text is rejected.
TEST(BinaryDataFileTest, PasswordInTheEditorAndTheRuntime) {
    TempDir dir;
    const wxString stored = wxString::FromUTF8("Geh\xC3\xA4im");  // kept as "Geh_im"
    {
        auto d = three_windows();
        ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("lock.qdat"), stored, *d, nullptr).ok());
    }
    struct Case {
        const char* what;
        std::optional<wxString> entered;
        DataFileStatus status;
    };
    const Case cases[] = {
        {"same text", stored, DataFileStatus::Ok},
        {"as stored", wxString("Geh_im"), DataFileStatus::Ok},
        {"other case", wxString::FromUTF8("geh\xC3\xA4im"), DataFileStatus::PasswordRejected},
        {"prefix", wxString("Geh"), DataFileStatus::PasswordRejected},
        {"longer", wxString("Geh_im!"), DataFileStatus::PasswordRejected},
        {"empty", wxString(), DataFileStatus::PasswordRejected},
        {"cancel", std::nullopt, DataFileStatus::PasswordCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = untouched_marker();
        FakePrompt editor;
        // One scripted answer for one question. A nullopt answer stands for Cancel, which is a
        // status of its own and not a wrong password.
        editor.passwords.push_back(c.entered);
        const DataFileResult res = read_binary_data_file(dir.wx("lock.qdat"), *r, nullptr, &editor);
        EXPECT_EQ(res.status, c.status);
        // An ASSERT, since asked[0] is read right after it.
        ASSERT_GE(editor.asked.size(), 1u);
        EXPECT_EQ(editor.asked[0].kind, "password");
        EXPECT_EQ(editor.asked[0].message, "Um diese Datei zu Bearbeiten Paqsswort eingeben");
        EXPECT_EQ(editor.asked[0].caption, "Enter Password");
        if (c.status == DataFileStatus::Ok) {
            EXPECT_EQ(editor.asked.size(), 1u);
            EXPECT_EQ(r->window_count, 3);
            EXPECT_EQ(field_text(r->windows[2].name), "w2");
            continue;
        }
        expect_untouched(*r);
        if (c.status == DataFileStatus::PasswordRejected) {
            // A wrong password gives the question and then one message; the user is not asked a
            // second time.
            ASSERT_EQ(editor.asked.size(), 2u);
            EXPECT_EQ(editor.asked[1].kind, "message");
            EXPECT_EQ(editor.asked[1].caption, " not matching openig file ignored !");
            for (const auto& a : editor.asked) {  // neither the stored nor the typed text is shown
                EXPECT_EQ(a.message.Find("Geh"), wxNOT_FOUND);
            }
            // The reason goes back to the caller, who may display it, so it must not carry the
            // password either.
            EXPECT_EQ(res.reason.Find("Geh"), wxNOT_FOUND);
        } else {
            EXPECT_EQ(editor.asked.size(), 1u);  // Cancel shows nothing more
        }
    }

    // The runtime reads past the password without asking.
    auto r = untouched_marker();
    // The null prompt is what selects this behaviour: the same file that asks in the editor opens
    // here directly, and the password's bytes are skipped to reach the FontBlock.
    ASSERT_TRUE(read_binary_data_file(dir.wx("lock.qdat"), *r, nullptr, nullptr).ok());
    EXPECT_EQ(r->window_count, 3);
    EXPECT_EQ(field_text(r->windows[1].name), "w1");
}

// Cancel in this dialog does not stop the save. The file is written without a password, exactly as
// for an empty text, and the length byte at 44 is 0.
TEST(BinaryDataFileTest, StorePasswordDialog) {
    TempDir dir;
    struct Case {
        const char* what;
        std::optional<wxString> entered;
        std::size_t stored_length;
    };
    const Case cases[] = {{"cancel", std::nullopt, 0}, {"empty", wxString(), 0}, {"typed", wxString("abc"), 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = three_windows();
        FakePrompt editor;
        editor.passwords.push_back(c.entered);
        ASSERT_TRUE(write_binary_data_file(dir.wx("s.qdat"), *d, nullptr, editor).ok());
        ASSERT_EQ(editor.asked.size(), 1u);
        EXPECT_EQ(editor.asked[0].message, "Datei mit Paqsswort versehen");
        EXPECT_EQ(editor.asked[0].caption, "Enter Password");
        EXPECT_EQ(file_bytes(dir.path("s.qdat"))[44], c.stored_length);

        FakePrompt opener;  // a file without password opens without a question
        auto r = std::make_unique<AppData>();
        const DataFileResult res = read_binary_data_file(dir.wx("s.qdat"), *r, nullptr, &opener);
        // The opener is asked exactly when a password was stored. It has no scripted answer, so
        // for "abc" its question ends in Cancel; that is why success is checked only for the two
        // files without a password.
        EXPECT_EQ(opener.asked.empty(), c.stored_length == 0);
        if (c.stored_length == 0) {
            EXPECT_TRUE(res.ok());
        }
    }
}

// 256 characters do not fit the single length byte, where the count would wrap to 0. The writer
// has to refuse before it opens the file, because opening for writing would already empty the old
// one.
TEST(BinaryDataFileTest, PasswordTooLongIsRefusedBeforeTheFileIsTouched) {
    TempDir dir;
    write_bytes(dir.path("old.qdat"), {'o', 'l', 'd'});
    auto d = three_windows();
    const wxString too_long(256, 'x');

    DataFileResult res = write_binary_data_file_with_password(dir.wx("old.qdat"), too_long, *d, nullptr);
    EXPECT_EQ(res.status, DataFileStatus::Refused);
    // The old content is still complete, so the user keeps the earlier file after a refused save.
    EXPECT_EQ(file_bytes(dir.path("old.qdat")), (Bytes{'o', 'l', 'd'}));

    FakePrompt editor;
    editor.passwords.push_back(too_long);
    res = write_binary_data_file(dir.wx("new.qdat"), *d, nullptr, editor);
    EXPECT_EQ(res.status, DataFileStatus::Refused);
    EXPECT_FALSE(std::filesystem::exists(dir.path("new.qdat")));
    // With a prompt the refusal is also shown to the user, in a message that does not repeat the
    // typed text.
    ASSERT_EQ(editor.count("message"), 1);
    EXPECT_EQ(editor.asked.back().message.Find("xxxx"), wxNOT_FOUND);
}

// Patches one count at a time in an otherwise good file. Each of them must be refused before a
// record is copied, since the counts decide how far the tables are filled.
TEST(BinaryDataFileTest, HeaderCountsOutsideTheTablesAreRefused) {
    TempDir dir;
    auto d = three_windows();
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("ok.qdat"), "", *d, nullptr).ok());
    const Bytes good = file_bytes(dir.path("ok.qdat"));

    struct Case {
        std::size_t word;
        std::uint32_t value;
        const char* named;
    };
    // The first number is the header word, so word 5 lies at byte 20. Values with the top bit set
    // are negative as signed numbers: 0xFFFFFFFF is -1 and would slip past a check for the upper
    // limit alone. The last scale index has a lower limit too, and 14 is refused because the
    // presets up to 15 belong to the file.
    const Case cases[] = {
        {4, 100, "window count"},       {4, 0xFFFFFFFF, "window count"}, {5, 4096, "key count"},
        {5, 0x80000000, "key count"},   {6, 100, "object count"},        {7, 1000, "action count"},
        {8, 2000, "command count"},     {8, 0xFFFFFFFE, "command count"}, {9, 1000, "setup count"},
        {9, 0xFFFFFFFF, "setup count"}, {10, 1024, "last scale index"},  {10, 14, "last scale index"},
        {10, 0xFFFFFFFF, "last scale index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.named) + " " + std::to_string(c.value));
        Bytes b = good;
        put_be32(b, 4 * c.word, c.value);
        b.resize(b.size() + 5000000, 0);  // enough bytes for any count: the counts alone refuse it
        write_bytes(dir.path("bad.qdat"), b);
        auto r = untouched_marker();
        FakePrompt editor;
        const DataFileResult res = read_binary_data_file(dir.wx("bad.qdat"), *r, nullptr, &editor);
        EXPECT_EQ(res.status, DataFileStatus::Refused);
        // The reason must name the count that was out of range, so that a refusal for some other
        // cause does not pass as this one.
        EXPECT_NE(res.reason.Find(c.named), wxNOT_FOUND) << res.reason;
        EXPECT_TRUE(editor.asked.empty());
        expect_untouched(*r);
    }

    // The limits themselves are accepted.
    Bytes b = good;
    put_be32(b, 4 * 10, 1023);
    // The scales are the last part of the file, so the larger index is matched by adding 1023 - 15
    // = 1008 zeroed records at the end.
    b.resize(b.size() + (1023 - 15) * sizeof(ScaleDefinition), 0);
    write_bytes(dir.path("max.qdat"), b);
    auto r = std::make_unique<AppData>();
    EXPECT_TRUE(read_binary_data_file(dir.wx("max.qdat"), *r, nullptr, nullptr).ok());
    EXPECT_EQ(r->last_scale_index, 1023);
}

// The reader has to work out the full length from the header and the password byte before it asks
// a question or changes the document. A cut anywhere gives Damaged and leaves the document as it
// was.
TEST(BinaryDataFileTest, ShortFilesAreDamagedAndReadNothing) {
    TempDir dir;
    auto d = std::make_unique<AppData>();
    fill_every_kind(*d);
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("full.qdat"), "abc", *d, nullptr).ok());
    const Bytes good = file_bytes(dir.path("full.qdat"));

    // Cut inside the header, at the password byte, inside the password, the FontBlock, the records,
    // and one byte before the end.
    for (std::size_t length : {std::size_t{0}, std::size_t{10}, std::size_t{44}, std::size_t{46}, std::size_t{200},
                               std::size_t{1000}, good.size() - 1}) {
        // With the password "abc" the length byte is at 44, the characters at 45 to 47 and the
        // FontBlock at 48 to 351. Length 44 therefore ends just before the length byte, 46 after
        // the first character, 200 inside the FontBlock and 1000 among the records.
        SCOPED_TRACE(length);
        write_bytes(dir.path("cut.qdat"), Bytes(good.begin(), good.begin() + static_cast<long>(length)));
        // Each cut is read twice, first as the runtime with no prompt and then as the editor. The
        // unique_ptr in the body takes over the prompt made here.
        for (FakePrompt* prompts : {static_cast<FakePrompt*>(nullptr), new FakePrompt}) {
            std::unique_ptr<FakePrompt> owner(prompts);
            auto r = untouched_marker();
            const DataFileResult res = read_binary_data_file(dir.wx("cut.qdat"), *r, nullptr, prompts);
            EXPECT_EQ(res.status, DataFileStatus::Damaged);
            EXPECT_NE(res.reason.Find("damaged"), wxNOT_FOUND);
            if (prompts) {
                EXPECT_TRUE(prompts->asked.empty());  // no password question for a damaged file
            }
            expect_untouched(*r);
        }
    }

    // Bytes after the announced end are not read.
    Bytes longer = good;
    // The announced length decides where the data ends, so a longer file is accepted; only a
    // shorter one is damaged.
    longer.insert(longer.end(), 100, 0xEE);
    write_bytes(dir.path("long.qdat"), longer);
    auto r = std::make_unique<AppData>();
    EXPECT_TRUE(read_binary_data_file(dir.wx("long.qdat"), *r, nullptr, nullptr).ok());
    EXPECT_EQ(r->command_count, 3);
}

// Differs from a refused or damaged file: when the file cannot be opened at all, the header fields
// of the document are set to zero while the table slots stay as they are.
TEST(BinaryDataFileTest, MissingFileClearsTheHeaderFields) {
    TempDir dir;
    auto r = untouched_marker();
    // The marker leaves the key count at 0, so a value is set here to make the reset visible.
    r->key_count = 4;
    r->application_height = 99;
    const DataFileResult res = read_binary_data_file(dir.wx("none.qdat"), *r, nullptr, nullptr);
    EXPECT_EQ(res.status, DataFileStatus::NotOpened);
    EXPECT_EQ(r->version_major, 0);
    EXPECT_EQ(r->version_minor, 0);
    EXPECT_EQ(r->application_width, 0);
    EXPECT_EQ(r->application_height, 0);
    // The last scale index goes to 0 as well, not to the 15 of a new document.
    EXPECT_EQ(r->window_count + r->key_count + r->object_count + r->action_count + r->command_count +
                  r->setup_count + r->last_scale_index,
              0);
    EXPECT_EQ(field_text(r->windows[1].name), "keep");
}

// Texts are fixed fields taken from the file as they are, so one without a NUL would run on into
// the next field. The reader puts a NUL into the last byte, which costs one character: 100 bytes
// keep 99, 32 keep 31 and 200 keep 199.
TEST(BinaryDataFileTest, TextFieldsWithoutNulGetOne) {
    TempDir dir;
    auto d = three_windows();
    ASSERT_TRUE(write_binary_data_file_with_password(dir.wx("t.qdat"), "", *d, nullptr).ok());
    Bytes b = file_bytes(dir.path("t.qdat"));
    // Window 1 is the first record, directly behind the 304 bytes of the FontBlock, at offset 349.
    const std::size_t block = 45, window1 = block + 304;
    std::memset(&b[block], 'F', 100);                                        // application font
    std::memset(&b[window1], 'N', 32);                                       // window 1 name
    std::memset(&b[window1 + offsetof(WindowRecord, text)], 'T', 200);      // window 1 text
    write_bytes(dir.path("t.qdat"), b);

    auto r = std::make_unique<AppData>();
    ASSERT_TRUE(read_binary_data_file(dir.wx("t.qdat"), *r, nullptr, nullptr).ok());
    EXPECT_EQ(field_text(r->font_block.application_font), std::string(99, 'F'));
    EXPECT_EQ(field_text(r->windows[1].name), std::string(31, 'N'));
    EXPECT_EQ(field_text(r->windows[1].text), std::string(199, 'T'));
    // The neighbouring record must be unchanged, so the added NUL stays within its own field.
    EXPECT_EQ(field_text(r->windows[2].name), "w2");
}

TEST(BinaryDataFileTest, WriteFailuresAreReported) {
    TempDir dir;
    auto d = three_windows();
    DataFileResult res = write_binary_data_file_with_password(dir.wx("no/such/dir/a.qdat"), "", *d, nullptr);
    // The directories do not exist, and the writer reports that instead of creating them.
    EXPECT_EQ(res.status, DataFileStatus::WriteFailed);

    // A document whose counts do not fit its tables is not written (nothing read past a table).
    d->key_count = kMaxKeys + 1;
    // The count is checked before the file is created, so a refusal leaves no empty file behind.
    res = write_binary_data_file_with_password(dir.wx("b.qdat"), "", *d, nullptr);
    EXPECT_EQ(res.status, DataFileStatus::Refused);
    EXPECT_FALSE(std::filesystem::exists(dir.path("b.qdat")));
    // Set back so that the next write passes the count check and can fail on the size limit alone.
    d->key_count = 0;

    // A file cut off by a full disk (here: a file-size limit) is reported and removed.
    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write that crosses the
    // limit fails with an error, which the writer can then report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 1000 bytes is less than the 2513 this document needs, so the write breaks off part way. Only
    // the soft limit is lowered, because a process may raise that again up to the unchanged hard
    // limit.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    res = write_binary_data_file_with_password(dir.wx("c.qdat"), "", *d, nullptr);
    // Limit and handler are restored before the checks. The limit holds for the whole process, so
    // it must not still be in force if the test ends early or later tests write files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(res.status, DataFileStatus::WriteFailed);
    // A partial file left behind could be taken for a saved document, so the writer removes it
    // after the failure.
    EXPECT_FALSE(std::filesystem::exists(dir.path("c.qdat")));
}

}  // namespace
}  // namespace zov
