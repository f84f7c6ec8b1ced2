// The translation unit that makes a precompiled header (cmake/ZovPch.cmake).
