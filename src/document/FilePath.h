// A toolkit path as the standard library's file-system path, in the toolkit's file-name encoding.
#pragma once

#include <filesystem>
#include <string>

#include <wx/string.h>

namespace zov {

inline std::filesystem::path fs_path(const wxString& path) {
    const wxCharBuffer bytes = path.fn_str();
    return std::filesystem::path(std::string(bytes.data() ? bytes.data() : ""));
}

}  // namespace zov
