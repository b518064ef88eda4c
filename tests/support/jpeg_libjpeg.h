#pragma once
// libjpeg alone with the settings of a save (linear quality 2 x factor, 4:4:4, integer DCT,
// optimised Huffman tables): what the imaging tests compare our bytes with, and the floor of
// the imaging bench's encode.

#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace album::test {

// The file libjpeg writes of `im` (RGB888 or Grayscale8) through its own memory destination.
// `garde`, when given, is the output buffer kept from one call to the next (libjpeg takes
// another when it is too small).
inline QByteArray encodeLibjpeg(const QImage &im, int facteur,
                                std::vector<unsigned char> *garde = nullptr) {
    const bool gris = im.format() == QImage::Format_Grayscale8;
    jpeg_compress_struct c{};
    jpeg_error_mgr erreurs{};
    c.err = jpeg_std_error(&erreurs);
    jpeg_create_compress(&c);
    unsigned char *octets = garde ? garde->data() : nullptr;
    unsigned long taille = garde ? garde->size() : 0;
    unsigned char *const fourni = octets;
    jpeg_mem_dest(&c, &octets, &taille);
    c.image_width = JDIMENSION(im.width());
    c.image_height = JDIMENSION(im.height());
    c.input_components = gris ? 1 : 3;
    c.in_color_space = gris ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_linear_quality(&c, 2 * facteur, TRUE);
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    c.dct_method = JDCT_ISLOW;
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW ligne = const_cast<uchar *>(im.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &ligne, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray r(reinterpret_cast<const char *>(octets), qsizetype(taille));
    if (octets != fourni)
        std::free(octets);
    return r;
}

} // namespace album::test
