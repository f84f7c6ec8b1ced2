/*
 * Reads a data file into the caller's document and stores document A under a chosen name. A read
 * picks the text or binary reader by extension, after checking that the path is a regular file. A
 * store settles every question to the user first, then makes the backup, then writes, and touches
 * the undo history and labels last, so each early return leaves the later steps undone. Nothing is
 * kept here between calls; what a call works on comes in through its context.
 */
#include "document/FileOpenStore.h"

#include <filesystem>
#include <system_error>

#include "document/BinaryDataFile.h"
#include "document/FilePath.h"
#include "document/FileReplace.h"
#include "document/TextDataFile.h"

namespace zov {

namespace {

// Follows links, so a link to a regular file passes. A failed query counts as false and sends the
// caller to missing().
bool is_file(const wxString& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(fs_path(path), ec);
}

// Explains why is_file() said no. A name that exists but is no regular file gives NotOpened and
// leaves the label alone; a dangling link or a failed query counts as not existing and gives
// NotFound.
FileReadResult missing(const wxString& path, const FileReadContext& context) {
    FileReadResult r;
    std::error_code ec;
    if (std::filesystem::exists(fs_path(path), ec)) {
        // A folder or a pipe under the name: reading it would fail or wait forever.
        r.status = DataFileStatus::NotOpened;
        r.reason = "is not a regular file";
        return r;
    }
    if (context.labels) context.labels->show_file_name(kMissingFileLabel);
    r.status = DataFileStatus::NotFound;
    r.reason = "not found";
    return r;
}

}  // namespace

DataFileFormat data_file_format(const wxString& path) {
    // GetExt() returns the part after the last dot, without the dot: "plant.ndat" gives "ndat" and
    // is text, "plant.ndat.old" gives "old" and is None.
    const wxString ext = wxFileName(path).GetExt();
    if (ext == "ndat" || ext == "nsub") return DataFileFormat::Text;
    if (ext == "qdat" || ext == "qsub") return DataFileFormat::Binary;
    return DataFileFormat::None;
}

FileReadResult load_text_file_if_exists(const wxString& path, const FileReadContext& context) {
    if (!is_file(path)) return missing(path, context);
    const TextFileResult text = read_text_data_file(wxString(path), context.document, context.settings);
    FileReadResult r;
    // Assigns just the DataFileResult part; the notes are computed by methods of the text result
    // and have to be copied separately.
    static_cast<DataFileResult&>(r) = text;
    r.notes = text.notes();
    r.left_out = text.skipped_notes();
    return r;
}

FileReadResult load_binary_file_if_exists(const wxString& path, const FileReadContext& context) {
    if (!is_file(path)) return missing(path, context);
    FileReadResult r;
    // Unlike the text reader, this one is handed the prompts, as a binary file may carry a
    // password. notes and left_out stay empty.
    static_cast<DataFileResult&>(r) =
        read_binary_data_file(wxString(path), context.document, context.settings, context.prompts);
    return r;
}

FileReadResult read_file_by_extension(const wxString& path, const FileReadContext& context) {
    switch (data_file_format(path)) {
        case DataFileFormat::Text: return load_text_file_if_exists(path, context);
        case DataFileFormat::Binary: return load_binary_file_if_exists(path, context);
        case DataFileFormat::None: break;
    }
    FileReadResult r;
    r.status = DataFileStatus::NotDataFile;
    return r;
}

StoreResult store_data_file(const wxString& chosen_path, int filter_index, const StoreContext& context) {
    const bool binary = filter_index == kBinaryStoreFilter;
    StoreResult result;
    result.store_file_name = wxFileName(chosen_path);
    wxFileName& target = result.store_file_name;
    // Taken before the extension is forced; a path ending in a separator has no name and is
    // refused below.
    const bool named = !target.GetName().empty();
    // Replaces an extension the user typed rather than adding to it: "plant.txt" becomes
    // "plant.ndat" with the text filter and "plant.qdat" with the binary one.
    if (named) target.SetExt(binary ? "qdat" : "ndat");
    const wxString path = target.GetFullPath();

    // Returns a copy of result as filled so far, so a failure after the backup step still carries
    // backup_file_name.
    const auto fail = [&](const wxString& why) {
        result.status = StoreStatus::Failed;
        result.message = "File " + path + " not stored: " + why;
        context.prompts.show_message(result.message, kErrorCaption, MessageIcon::None);
        return result;
    };
    if (!named) return fail("no file name given");
    context.A.file_path = path;

    const std::filesystem::path file = fs_path(path);
    std::error_code ec;
    // Does not follow links, so a dangling link counts as existing: the user is asked, and the
    // regular-file check below, which does follow links, then refuses it.
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    if (exists) {
        if (!context.prompts.ask("File " + path + " " + "exists\nueberschreiben oder abbrechen ?", kWarningCaption,
                                 QuestionButtons::OkCancel)) {
            // Cancelling leaves message empty and shows nothing more.
            result.status = StoreStatus::Cancelled;
            return result;
        }
        if (!std::filesystem::is_regular_file(file, ec)) return fail("the name belongs to something that is not a file");
    }

    // The password is settled before anything on disk changes, so that a refused one loses nothing.
    wxString password;
    if (binary) {
        password = ask_store_password(context.prompts);
        if (!password_fits(password))
            return fail(wxString::Format("a password of more than %zu characters cannot be stored", kMaxPasswordLength));
    }

    if (exists) {
        // The backup is a second name for the previous file, which itself stays until the new one is
        // complete: a failed write leaves it as it was.
        wxFileName backup = target;
        // "plant.qdat" is backed up as "plant.qbak" and "plant.ndat" as "plant.nbak", so the two
        // formats do not overwrite each other's backup.
        backup.SetExt(binary ? "qbak" : "nbak");
        std::string why;
        if (!make_backup(file, fs_path(backup.GetFullPath()), why))
            return fail("no backup " + backup.GetFullPath() + " could be made (" + wxString::FromUTF8(why) + ")");
        result.backup_file_name = backup;
    }

    DataFileResult written;
    wxString notes;
    if (binary) {
        written = write_binary_data_file_with_password(path, password, context.A, context.settings);
    } else {
        const TextFileResult text = write_text_data_file(path, context.A, context.C, context.settings);
        // Keeps the status and reason shared by both formats; the notes are fetched from text
        // before it goes out of scope.
        written = text;
        notes = text.notes();
    }
    if (!written.ok()) {
        wxString why = written.reason;
        if (exists) why += "\nthe previous file is unchanged";
        return fail(why);
    }

    context.undo.clear();
    if (context.labels) {
        context.labels->show_application_outline(
            wxString::Format("%d x %d", static_cast<int>(context.A.application_width),
                             static_cast<int>(context.A.application_height)));
        context.labels->show_folder(target.GetPath(wxPATH_GET_VOLUME));
        context.labels->show_file_name(target.GetFullName());
    }
    result.status = StoreStatus::Stored;
    // A successful store can carry a message too, so callers must go by status, not by an empty
    // message. It has already been shown here.
    if (!notes.empty()) {
        result.message = notes;
        context.prompts.show_message(notes, kWarningCaption, MessageIcon::None);
    }
    return result;
}

}  // namespace zov
