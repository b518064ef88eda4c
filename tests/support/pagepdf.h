#pragma once
// Printed pages read back: the PDF printers of the tests (imprimante::Peripherique with a
// `fichierPdf`) and the pages they wrote, rendered as pixels by pdftoppm (poppler-utils).
//
//     imprimante::fabriqueParc = [&] { return parcPdf({pdfA4("Bureau", fichier, 258)}); };
//     ... print ...
//     const QImage page = pagePdf(fichier, 144);   // 10 twips a pixel
//     EXPECT_TRUE(noir(page.pixel(113, 113)));

#include "platform/dialoguecommun/imprimante.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace album::test {

// A PDF printer with equal unprintable edges (twips) on every side.
imprimante::Peripherique pdfImprimante(const QString &nom, const QString &fichier, double bords,
                                       int papier = vbPRPSA4, int orientation = vbPRORPortrait);
// The machine's printers: these, the first being the default.
imprimante::Parc parcPdf(const QList<imprimante::Peripherique> &imprimantes);

// Page `page` (from 1) of a PDF file at `dpi`, in 8-bit grey; a null image when there is no
// such page or pdftoppm failed. Anti-aliasing is off, so a line is black or absent.
QImage pagePdf(const QString &fichier, int dpi, int page = 1, bool couleur = false);
// Number of pages of a PDF file (pdfinfo); -1 when it cannot be read.
int pagesPdf(const QString &fichier);
// Sizes in pixels of the pictures a PDF file carries (pdfimages -list), in order.
QList<QSize> imagesPdf(const QString &fichier);

// A dark pixel (grey level below 128).
bool noir(QRgb pixel);
// Columns (or rows) of the page where the row `y` (column `x`) is dark, in order.
QList<int> colonnesNoires(const QImage &page, int y);
QList<int> lignesNoires(const QImage &page, int x);

} // namespace album::test
