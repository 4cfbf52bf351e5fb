#pragma once

#include <QStringView>

// How the game pages reach the screen. Qt WebEngine hands every page frame to Qt Quick, which by
// default draws it through OpenGL, and a window holding such a view composes itself through
// OpenGL too. With a real graphics driver that is the fast way. Without one (a virtual machine, a
// remote desktop, a driver that failed to load) the OpenGL is a software rasterizer, and drawing
// and composing a whole window through it every frame costs more than the game: pages at 60
// frames a second drop to 45 with gaps of 50-100 ms. There, Qt Quick's own software renderer draws
// the frames straight into the window, and pages keep their rate.

// Whether `renderer` (OpenGL's GL_RENDERER text) names a rasterizer that runs on the processor.
bool isSoftwareRenderer(QStringView renderer);

// Whether the game view asks Qt Quick for its software renderer: only on a software rasterizer,
// and never when the user chose a renderer through Qt's environment (QT_QUICK_BACKEND,
// QSG_RHI_BACKEND).
bool drawPagesInSoftware(QStringView renderer, bool rendererChosenByUser);
