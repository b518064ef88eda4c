#pragma once
// A picture of the imaging layer: 24-bit colour (QImage::Format_RGB888) or 8-bit grey
// (QImage::Format_Grayscale8), or empty. Copies share their pixels until one of them changes,
// so handing a picture from one image control to another (`imgcopie`) costs nothing.

#include <QImage>

namespace album {

class Picture {
public:
    Picture() = default;
    // Any QImage: grey formats (Grayscale8/16, 1-bit, grey palettes) become Grayscale8, the
    // others RGB888; transparent pixels are laid over white first.
    explicit Picture(const QImage &image);

    // A new picture of largeur x hauteur pixels (each at least 1), black; 8 bits gives grey,
    // any other number 24-bit colour (`imgcree`).
    static Picture cree(int largeur, int hauteur, int bits);

    bool vide() const { return image_.isNull(); }
    int largeur() const { return image_.width(); }  // pixels
    int hauteur() const { return image_.height(); } // pixels
    int bits() const { return vide() ? 0 : (gris() ? 8 : 24); }
    bool gris() const { return image_.format() == QImage::Format_Grayscale8; }
    // Bytes the pixels take in memory, rows padded to 4 bytes as a device-independent bitmap
    // (`imgtaillemem`).
    qint64 tailleMemoire() const { return image_.sizeInBytes(); }
    // Bytes of the pixels themselves, width x height x 1 (grey) or 3 (colour), rows not padded:
    // what a photo's record keeps as its size in memory, whichever window records it.
    qint64 taillePixels() const { return qint64(largeur()) * hauteur() * (gris() ? 1 : 3); }

    const QImage &image() const { return image_; }
    // Writable pixels; the format must stay RGB888 or Grayscale8.
    QImage &image() { return image_; }

private:
    QImage image_;
};

} // namespace album
