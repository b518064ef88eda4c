#pragma once
// Arithmetic-coded JPEG files for the tests and the opening bench, made through libjpeg's API.

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>

namespace album::test {

// A picture coded by libjpeg at quality 90: grey as one component, colour as three at 4:2:0,
// with arithmetic or Huffman codes, in one scan or progressive (libjpeg's default script);
// rows are asked of `ligne` one at a time, so that a huge flat picture needs no memory of its
// own.
inline QByteArray jpegLibjpeg(int w, int h, bool gris,
                              const std::function<void(int, uchar *)> &ligne, bool progressif,
                              bool arithmetique) {
    jpeg_compress_struct c;
    jpeg_error_mgr erreurs;
    c.err = jpeg_std_error(&erreurs);
    jpeg_create_compress(&c);
    unsigned char *sortie = nullptr;
    unsigned long taille = 0;
    jpeg_mem_dest(&c, &sortie, &taille);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = gris ? 1 : 3;
    c.in_color_space = gris ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    c.arith_code = arithmetique ? TRUE : FALSE;
    jpeg_set_quality(&c, 90, TRUE);
    if (progressif)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    QByteArray rang(w * c.input_components, 0);
    while (c.next_scanline < c.image_height) {
        ligne(int(c.next_scanline), reinterpret_cast<uchar *>(rang.data()));
        JSAMPROW r = reinterpret_cast<JSAMPROW>(rang.data());
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray octets(reinterpret_cast<const char *>(sortie), qsizetype(taille));
    free(sortie);
    return octets;
}

// A picture coded by libjpeg with arithmetic coding (as `cjpeg -arithmetic` writes it).
inline QByteArray arithmetique(int w, int h, bool gris,
                               const std::function<void(int, uchar *)> &ligne,
                               bool progressif = false) {
    return jpegLibjpeg(w, h, gris, ligne, progressif, true);
}

} // namespace album::test
