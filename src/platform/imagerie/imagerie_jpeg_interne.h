#pragma once
// The parts of the JPEG encoder shared by the plain encode (imagerie_jpeg.cpp) and the picture
// prepared for several factors (imagerie_jpeg_coefficients.cpp); not part of the layer's
// interface.

#include "platform/imagerie/imagerie_interne.h"

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>

namespace album::imagerie::interne {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the call that set `saut`. Warnings (corrupt but decodable data) are silenced, except while
// decoding a picture over the limit: such a picture with missing or damaged data is what a
// decompression bomb looks like, and filling it in would cost the whole decode.
struct ErreurJpeg {
    jpeg_error_mgr mgr;
    std::jmp_buf saut;
    char message[JMSG_LENGTH_MAX];
    bool abandonSurAvertissement = false;
    bool tropGrande = false;
    bool tronquee = false;   // refused: the header claims more than the bytes can hold
    bool incomplete = false; // decoded, but part of the picture is missing (filled with grey)
    bool finDonnees = false; // the data stopped before the picture's end: no more rows to read
    bool ecritureRatee = false;
};

// The error manager of `e` made ready, its messages into e.message.
ErreurJpeg *prepareErreur(ErreurJpeg &e);

// The settings of every JPEG written here, on a compressor just created: the picture's size and
// layout (RGB888 rows, or one grey component), linear quality 2 x `facteur` with baseline
// tables, 4:4:4 sampling, integer DCT, optimised Huffman tables.
void regleEncodeur(jpeg_compress_struct &c, int largeur, int hauteur, bool gris, int facteur);

// Hands the picture's rows to a compressor that has started, 16 at a time, straight from the
// picture's memory.
void ecritLignes(jpeg_compress_struct &c, const QImage &source);

// The bytes of encodeJpeg, gathered in one buffer and copied once into the result. libjpeg's
// own memory destination starts at 4 KiB and doubles into fresh memory, copying and faulting in
// about twice the file's size on every call (up to a tenth of a 12-megapixel encode). Here the
// first buffer, taken as the encoder starts, holds what a photo gives (an eighth of its samples,
// 64 MiB at most) and, from 1 MiB up, comes from the large-buffer reserve, whose pages an
// earlier save has touched; a larger file doubles it.
struct SortieMemoire {
    jpeg_destination_mgr pub;
    JOCTET *p = nullptr;
    size_t capacite = 0;
    size_t reservee = 0; // the reserve's real size of `p`; 0: `p` comes from malloc
    size_t ecrits = 0;   // bytes before the free part, once the encoder has ended

    ~SortieMemoire() { libere(); }

    // A buffer of at least `octets`, the bytes written so far carried over; false when the
    // memory cannot be had (the old buffer is then kept).
    bool agrandit(size_t octets, size_t garder) {
        size_t reelle = 0;
        JOCTET *q = nullptr;
        if (octets >= (size_t(1) << 20))
            q = static_cast<JOCTET *>(prendreGrand(octets, reelle));
        else
            q = static_cast<JOCTET *>(std::malloc(octets));
        if (!q)
            return false;
        if (garder > 0)
            std::memcpy(q, p, garder);
        libere();
        p = q;
        reservee = reelle;
        capacite = reelle > 0 ? reelle : octets;
        return true;
    }

    void libere() {
        if (reservee > 0)
            rendreGrand(p, reservee);
        else
            std::free(p);
        p = nullptr;
        capacite = reservee = 0;
    }
};

// The compressor's bytes go to `s`.
void sortieEnMemoire(j_compress_ptr c, SortieMemoire &s);

// The symbols a block needs, counted for the optimised Huffman tables: libjpeg counts them one
// coefficient at a time, with a loop per magnitude (nearly half of an encode); here they come
// from the block's nonzero coefficients only, found from a bit mask in zigzag order
// (imagerie_jpeg_coefficients.cpp).
struct Ordres;
const Ordres &ordres();

struct Statistiques {
    long dc[NUM_HUFF_TBLS][257] = {};
    long ac[NUM_HUFF_TBLS][257] = {};
    int dernierDc[MAX_COMPS_IN_SCAN] = {};
    const Ordres &o = ordres();
};

// Counts the symbols of `bloc` (64 coefficients in row order, quantised) into the DC and AC
// counts of its tables, after a block of DC value `dernierDc`.
void compteBloc(const Statistiques &s, const JCOEF *bloc, int dernierDc, long *dc, long *ac);

// libjpeg's ISLOW forward DCT, scaled by 8 and unquantised as libjpeg leaves it, of the
// `nombre` blocks whose samples start at column `x` of the 8 rows `lignes`, into `sortie` (64
// values a block, in row order): with AVX2 when `avx2` asks it and the processor has it
// (avx2()), otherwise with SSE2; the same values either way (imagerie_jpeg_coefficients.cpp).
void dctRang(JSAMPARRAY lignes, JDIMENSION x, JDIMENSION nombre, JCOEF *sortie, bool avx2);
bool avx2();

// libjpeg's maker of an optimal Huffman table from symbol counts (jchuff.c, exported), which
// uses up the counts.
extern "C" void jpeg_gen_optimal_table(j_compress_ptr c, JHUFF_TBL *table, long frequences[]);

// libjpeg's entropy encoder interface (jpegint.h), unchanged since its version 6.
struct Entropie {
    void (*start_pass)(j_compress_ptr c, boolean statistiques);
    boolean (*encode_mcu)(j_compress_ptr c, JBLOCKROW *blocs);
    void (*finish_pass)(j_compress_ptr c);
};

} // namespace album::imagerie::interne
