/*
 * Answers each question about the screen, the regional symbols and the date from one shared
 * Injections object first, and asks Qt when that value has not been set. The definir functions
 * fill its fields and reinitialiser empties them all at once, so an override holds for the whole
 * process until then.
 */
#include "platform/base/metriques.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <optional>

namespace album::metriques {

namespace {

struct Injections {
    std::optional<int> largeur, hauteur, tppX, tppY;
    std::optional<QString> decimal, milliers;
    std::optional<QDate> date;
};

Injections &inj() {
    static Injections i;
    return i;
}

// Null when there is no application object or it is a plain QCoreApplication, as in a console
// program; callers then fall back to a size of 0 or to 96 dpi.
QScreen *ecran() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

// The cast drops the fraction: 110 dpi gives 13.09, hence 13. A dpi of 0 or less cannot be divided
// by and gets 15, the value for 96 dpi.
int twipsParPixel(qreal dpi) {
    return dpi > 0 ? static_cast<int>(1440.0 / dpi) : 15;
}

} // namespace

int largeurEcran() {
    if (inj().largeur)
        return *inj().largeur;
    QScreen *e = ecran();
    return e ? e->geometry().width() : 0;
}

int hauteurEcran() {
    if (inj().hauteur)
        return *inj().hauteur;
    QScreen *e = ecran();
    return e ? e->geometry().height() : 0;
}

int twipsParPixelX() {
    if (inj().tppX)
        return *inj().tppX;
    QScreen *e = ecran();
    return twipsParPixel(e ? e->logicalDotsPerInchX() : 96);
}

int twipsParPixelY() {
    if (inj().tppY)
        return *inj().tppY;
    QScreen *e = ecran();
    return twipsParPixel(e ? e->logicalDotsPerInchY() : 96);
}

QString symboleDecimal() {
    return inj().decimal ? *inj().decimal : QLocale::system().decimalPoint();
}

QString separateurMilliers() {
    if (inj().milliers)
        return *inj().milliers;
    // Recent locale data give French a narrow no-break space, which Windows-1252 files cannot
    // hold; Windows gave the no-break space.
    QString s = QLocale::system().groupSeparator();
    s.replace(QChar(0x202F), QChar(0x00A0));
    return s;
}

QDate aujourdhui() {
    return inj().date ? *inj().date : QDate::currentDate();
}

void definirEcran(int largeurPixels, int hauteurPixels) {
    inj().largeur = largeurPixels;
    inj().hauteur = hauteurPixels;
}

void definirTwipsParPixel(int x, int y) {
    inj().tppX = x;
    inj().tppY = y;
}

void definirSymboleDecimal(const QString &symbole) {
    inj().decimal = symbole;
}

void definirSeparateurMilliers(const QString &symbole) {
    inj().milliers = symbole;
}

void definirAujourdhui(const QDate &date) {
    inj().date = date;
}

void reinitialiser() {
    inj() = Injections{};
}

} // namespace album::metriques
