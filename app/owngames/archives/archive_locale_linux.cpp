#include "owngames/archives/archive_locale.h"

#include <clocale>
#include <locale.h>

// The thread's own locale (uselocale), so that no other thread sees the change.
ArchiveNamesLocale::ArchiveNamesLocale() {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8) return;
    m_locale = utf8;
    m_previous = uselocale(utf8);
}

ArchiveNamesLocale::~ArchiveNamesLocale() {
    if (!m_locale) return;
    uselocale(static_cast<locale_t>(m_previous));
    freelocale(static_cast<locale_t>(m_locale));
}
