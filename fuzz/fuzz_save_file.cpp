// Feeds arbitrary file contents through everything an import does before it changes anything:
// UTF-8 decoding, the save-file reader, JSON decoding and the import's check of every member.

#include "savedata/data_document.h"
#include "savedata/save_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text =
        decodeUtf8Strict(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!text) return 0;
    const auto documentText = decryptData(*text);
    if (!documentText) return 0;
    const auto document = parseDocument(*documentText);
    if (!document) return 0;

    static const QStringList themeIds = {QStringLiteral("default"), QStringLiteral("ocean")};
    DocumentFields current;
    current.localStorageCache = Json{{"1", {{"k", "v"}}}};
    current.gameNotes = Json{{"1", "note"}};
    const auto result = planImport(*document, current, QStringLiteral("C:\\Apps\\M"), themeIds);
    if (const auto* plan = std::get_if<ImportPlan>(&result)) {
        // What the settings save and a later export will write must encode.
        (void)plan->fields.localStorageCache.dump();
        (void)plan->fields.gameNotes.dump();
        (void)plan->fields.virtualKeys.dump();
    }
    // The reader accepts what the writers produce.
    if (decryptData(encryptData(*documentText)) != documentText) __builtin_trap();
    return 0;
}
