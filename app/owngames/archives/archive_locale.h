#pragma once

// libarchive converts names through the C library's character set of the calling thread. While an
// archive is read, the thread that reads it uses UTF-8 for that, whatever the user's locale is, so
// that names come out the same on every machine (a "C" locale would lose every non-ASCII name).
class ArchiveNamesLocale {
public:
    ArchiveNamesLocale();
    ~ArchiveNamesLocale();
    ArchiveNamesLocale(const ArchiveNamesLocale&) = delete;
    ArchiveNamesLocale& operator=(const ArchiveNamesLocale&) = delete;

private:
    void* m_locale = nullptr;
    void* m_previous = nullptr;
};
