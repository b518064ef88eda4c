#pragma once
// The desktop's screen and regional settings the windows and texts depend on: the screen size
// in pixels, the twips per pixel, the decimal and grouping symbols, today's date. Each is read
// from Qt unless a test has set it, so that layouts and composed texts can be checked for any
// screen or locale; `reinitialiser()` returns all to Qt's values.

#include <QChar>
#include <QDate>
#include <QString>

namespace album::metriques {

// Size of the primary screen in pixels.
int largeurEcran();
int hauteurEcran();
// Twips per pixel, 1440 / logical dots per inch: 15 at 96 dpi, 18 at 120 dpi (rounded down,
// as Windows' Screen.TwipsPerPixelX).
int twipsParPixelX();
int twipsParPixelY();

// The regional decimal symbol and digit-grouping symbol (one character each).
QString symboleDecimal();
QString separateurMilliers();

// Today's date (the clock, injectable).
QDate aujourdhui();

void definirEcran(int largeurPixels, int hauteurPixels);
void definirTwipsParPixel(int x, int y);
void definirSymboleDecimal(const QString &symbole);
void definirSeparateurMilliers(const QString &symbole);
void definirAujourdhui(const QDate &date);
void reinitialiser();

} // namespace album::metriques
