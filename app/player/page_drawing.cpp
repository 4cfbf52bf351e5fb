#include "player/page_drawing.h"

#include <QLatin1StringView>

#include <array>

bool isSoftwareRenderer(QStringView renderer) {
    // Mesa's rasterizers (llvmpipe, softpipe, the old swrast, lavapipe), Chromium's and ANGLE's
    // SwiftShader, and what Windows reports without a vendor driver.
    static constexpr std::array kSoftware{
        QLatin1StringView("llvmpipe"),
        QLatin1StringView("softpipe"),
        QLatin1StringView("Software Rasterizer"),
        QLatin1StringView("swrast"),
        QLatin1StringView("lavapipe"),
        QLatin1StringView("SwiftShader"),
        QLatin1StringView("GDI Generic"),
        QLatin1StringView("Microsoft Basic Render Driver"),
    };
    for (const QLatin1StringView name : kSoftware)
        if (renderer.contains(name, Qt::CaseInsensitive)) return true;
    return false;
}

bool drawPagesInSoftware(QStringView renderer, bool rendererChosenByUser) {
    return !rendererChosenByUser && isSoftwareRenderer(renderer);
}
