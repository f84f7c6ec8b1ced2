// Outcome of reading or writing a data file, for the caller to show or act on.
#pragma once

#include <wx/string.h>

namespace zov {

enum class DataFileStatus {
    Ok,
    NotFound,          // no such file; nothing read
    NotDataFile,       // extension outside the data-file table; nothing read, nothing to report
    NotOpened,         // the file exists but could not be opened
    Refused,           // header values outside what the document can hold; nothing read
    Damaged,           // shorter than its header announces; nothing read
    PasswordRejected,  // wrong edit password; nothing but the header read
    PasswordCancelled, // the password question was cancelled; nothing but the header read
    WriteFailed,       // could not be created or completely written
};

struct DataFileResult {
    DataFileStatus status = DataFileStatus::Ok;
    wxString reason;  // for the user; empty when Ok; never holds a password

    bool ok() const { return status == DataFileStatus::Ok; }
};

}  // namespace zov
