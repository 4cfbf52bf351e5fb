/*
 * Loads the network module at most once per run and keeps the outcome, a fetcher or an error text,
 * in one static record.
 */
#include "support/manifest_fetch.h"

#include "common/late_module.h"

namespace {
using FetcherEntry = ManifestFetcher* (*)();

struct Loaded {
    bool tried = false;
    ManifestFetcher* fetcher = nullptr;
    QString error;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}
} // namespace

ManifestFetcher* loadManifestFetcher() {
    Loaded& state = loaded();
    if (state.tried) return state.fetcher;
    // Marked before the load, so a failure counts too: the next call returns null at once and the
    // error text stays.
    state.tried = true;
    const auto entry = reinterpret_cast<FetcherEntry>(
        loadLateModule(QStringLiteral("manifestfetch"), "mosslight_manifest_fetcher", &state.error));
    // Lives as long as the process, like the module.
    state.fetcher = entry ? entry() : nullptr;
    if (entry && !state.fetcher) state.error = QStringLiteral("the network module did not start");
    return state.fetcher;
}

ManifestFetcher* loadedManifestFetcher() {
    return loaded().fetcher;
}

QString manifestFetcherError() {
    return loaded().error;
}
