// JPEG through libjpeg(-turbo): decoding straight into the picture's rows in its own layout,
// bounded by the pixel limit; encoding from the picture's rows straight into the file.

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie_interne.h"
#include "platform/imagerie/imagerie_jpeg_interne.h"

#include <QIODevice>
#include <QImageReader>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <limits>
#include <memory>
#include <vector>

namespace album::imagerie {

using interne::compteBloc;
using interne::Entropie;
using interne::ErreurJpeg;
using interne::jpeg_gen_optimal_table;
using interne::prepareErreur;
using interne::regleEncodeur;
using interne::sortieEnMemoire;
using interne::SortieMemoire;
using interne::Statistiques;

namespace {

std::atomic<qint64> limite{-1};

// The warnings that mean the picture's data stopped before its end (a truncated or cut file):
// the decoder fills the rest with grey. Extraneous bytes between segments, which many cameras
// write, are not among them.
bool donneesManquantes(int code) {
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC;
}

void sortieErreur(j_common_ptr c) {
    auto *e = reinterpret_cast<ErreurJpeg *>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->saut, 1);
}

void avertissement(j_common_ptr c, int niveau) {
    auto *e = reinterpret_cast<ErreurJpeg *>(c->err);
    if (niveau >= 0)
        return;
    if (e->abandonSurAvertissement) {
        e->tropGrande = true;
        std::longjmp(e->saut, 1);
    }
    if (donneesManquantes(c->err->msg_code))
        e->incomplete = true;
    // The end of the file, or a marker other than a restart one where data was expected: the
    // rest of the picture is not there. A restart marker met early is damaged data that the
    // decoder resynchronises on, with more picture after it.
    if (c->err->msg_code == JWRN_JPEG_EOF) {
        e->finDonnees = true;
    } else if (c->err->msg_code == JWRN_HIT_MARKER && c->is_decompressor) {
        const int m = reinterpret_cast<j_decompress_ptr>(c)->unread_marker;
        if (m < JPEG_RST0 || m > JPEG_RST0 + 7)
            e->finDonnees = true;
    }
}

[[noreturn]] void refuseTropGrande(j_common_ptr c) {
    auto *e = reinterpret_cast<ErreurJpeg *>(c->err);
    e->tropGrande = true;
    std::longjmp(e->saut, 1);
}

// The fewest bytes the entropy-coded data of the picture `c` announces can take. Every 8 x 8
// block of a component has its DC coefficient coded in the first scan of that component, at
// least one bit with Huffman codes. The largest component counts (it must be there for a whole
// picture). A file shorter than that has lost most of its data, or never had it: decoding it
// would fill a picture of the announced size with grey, at the cost of decoding it all.
// Arithmetic coding has no such floor: a flat 280-megapixel picture takes a dozen bytes. Its
// missing data is found while decoding (SourceJpeg).
qint64 unBitParBloc(const jpeg_decompress_struct &c) {
    qint64 blocs = 0;
    for (int i = 0; i < c.num_components; ++i)
        blocs = qMax(blocs, qint64(c.comp_info[i].width_in_blocks) *
                                qint64(c.comp_info[i].height_in_blocks));
    return blocs / 8;
}

qint64 octetsMinimum(const jpeg_decompress_struct &c) {
    return c.arith_code ? 0 : unBitParBloc(c);
}

// The memory of a multi-scan picture's coefficients as libjpeg's decoder allocates them: each
// component's blocks, rounded up to whole MCUs, 64 coefficients of 2 bytes each.
qint64 memoireCoefficients(const jpeg_decompress_struct &c) {
    qint64 octets = 0;
    for (int i = 0; i < c.num_components; ++i) {
        const jpeg_component_info &k = c.comp_info[i];
        const qint64 l =
            (qint64(k.width_in_blocks) + k.h_samp_factor - 1) / k.h_samp_factor * k.h_samp_factor;
        const qint64 h =
            (qint64(k.height_in_blocks) + k.v_samp_factor - 1) / k.v_samp_factor * k.v_samp_factor;
        octets += l * h * qint64(sizeof(JBLOCK));
    }
    return octets;
}

[[noreturn]] void refuseTronquee(j_common_ptr c) {
    auto *e = reinterpret_cast<ErreurJpeg *>(c->err);
    e->tronquee = true;
    std::longjmp(e->saut, 1);
}

// The file's bytes for the decoder, held in memory. An arithmetic encoder leaves off the zero
// bytes that end its code, and the decoder supplies them once it meets the marker after the
// data: a flat picture's code may so end in its first row (20000 x 14000 grey pixels: 125
// bytes, the decoder supplying 36 zeros). Data cut short, or a header patched to announce a
// larger picture, looks the same to the decoder, which then decodes the rest of the picture
// from zeros, at the cost of a whole picture (minutes for some). So here the marker is held
// back while a scan is being decoded and the zeros are given one by one, counted: the rest of
// a picture costing nothing once it has settled, an encoder leaves off a few hundred at most
// (a flat 300-megapixel picture: under two hundred), and past ZerosLaisses the data is taken
// as missing, as the end of the file inside a scan is.
constexpr qint64 ZerosLaisses = 1024;

struct SourceJpeg {
    jpeg_source_mgr pub;
    const JOCTET *donnees;
    size_t taille;
    size_t position = 0; // next byte to hand out
    qint64 zeros = 0;    // zero bytes given in place of a held-back marker, in this scan
    qint64 laisses = 0;  // how many this scan may take
    int balayage = 0;    // the scan they were given in (each scan's code ends on its own)
};

// The zero bytes a scan's code may have left off. A scan refining the DC values of a
// progressive picture codes one bit of even odds a block, which a flat part ends as zeros: one
// bit a block of the scan is allowed on top, for that scan only. Every other scan settles as the
// single-scan code does; allowing them as much would let a few bytes of data decode a whole
// picture from zeros (its first scan included), its coefficients filled before the end is seen.
qint64 zerosLaisses(j_decompress_ptr c) {
    if (!jpeg_has_multiple_scans(c) || c->Ss != 0 || c->Ah == 0)
        return ZerosLaisses;
    qint64 blocs = 0;
    for (int i = 0; i < c->comps_in_scan; ++i)
        blocs +=
            qint64(c->cur_comp_info[i]->width_in_blocks) * c->cur_comp_info[i]->height_in_blocks;
    return ZerosLaisses + blocs / 8;
}

const JOCTET ZeroSeul[1] = {0};
const JOCTET FinFictive[2] = {0xFF, JPEG_EOI};

// The first byte at or after `debut` of a marker that ends entropy-coded data: 0xFF followed by
// neither a stuffed zero, a restart marker nor another 0xFF (fill bytes before it included).
size_t finDeSegment(const JOCTET *d, size_t n, size_t debut) {
    for (size_t i = debut; i + 1 < n; ++i) {
        // Entropy-coded data has about one 0xFF in 256 bytes: memchr passes over the rest
        // many bytes at a time (the whole data is scanned once per decode).
        const void *ff = std::memchr(d + i, 0xFF, n - 1 - i);
        if (!ff)
            break;
        i = size_t(static_cast<const JOCTET *>(ff) - d);
        const JOCTET m = d[i + 1];
        if (m == 0 || m == 0xFF || (m >= JPEG_RST0 && m <= JPEG_RST0 + 7))
            continue;
        while (i > debut && d[i - 1] == 0xFF)
            --i;
        return i;
    }
    return n;
}

void sourceDebut(j_decompress_ptr) {}
void sourceFin(j_decompress_ptr) {}

void donneesFinies(j_decompress_ptr c) {
    auto *e = reinterpret_cast<ErreurJpeg *>(c->err);
    if (e->abandonSurAvertissement) {
        e->tropGrande = true;
        std::longjmp(e->saut, 1);
    }
    // A multi-scan picture is read whole before any row comes out: stopping there leaves
    // nothing to show.
    if (jpeg_has_multiple_scans(c))
        refuseTronquee(reinterpret_cast<j_common_ptr>(c));
    e->incomplete = true;
    e->finDonnees = true;
}

boolean sourceRemplit(j_decompress_ptr c) {
    auto *s = reinterpret_cast<SourceJpeg *>(c->src);
    if (s->position >= s->taille) {
        // The file stops inside the picture: told as libjpeg's memory source tells it.
        WARNMS(c, JWRN_JPEG_EOF);
        s->pub.next_input_byte = FinFictive;
        s->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    size_t fin = finDeSegment(s->donnees, s->taille, s->position);
    if (fin == s->position) {
        const bool dansBalayage = c->arith_code && c->input_iMCU_row < c->total_iMCU_rows;
        if (dansBalayage && s->balayage != c->input_scan_number) {
            s->balayage = c->input_scan_number;
            s->zeros = 0;
            s->laisses = zerosLaisses(c);
        }
        if (dansBalayage && s->zeros < s->laisses) {
            ++s->zeros;
            s->pub.next_input_byte = ZeroSeul;
            s->pub.bytes_in_buffer = 1;
            return TRUE;
        }
        if (dansBalayage)
            donneesFinies(c); // then the decoder meets the marker and ends its row with zeros
        fin = finDeSegment(s->donnees, s->taille, s->position + 2);
    }
    s->pub.next_input_byte = s->donnees + s->position;
    s->pub.bytes_in_buffer = fin - s->position;
    s->position = fin;
    return TRUE;
}

void sourceSaute(j_decompress_ptr c, long n) {
    auto *s = reinterpret_cast<SourceJpeg *>(c->src);
    if (n <= 0)
        return;
    if (size_t(n) <= s->pub.bytes_in_buffer) {
        s->pub.next_input_byte += n;
        s->pub.bytes_in_buffer -= size_t(n);
        return;
    }
    // Only marker segments are skipped, from the file's own bytes.
    const size_t reste = size_t(n) - s->pub.bytes_in_buffer;
    s->pub.bytes_in_buffer = 0;
    s->position = reste > s->taille - s->position ? s->taille : s->position + reste;
}

void installeSource(j_decompress_ptr c, SourceJpeg &s, const uchar *donnees, qsizetype n) {
    s.pub.init_source = sourceDebut;
    s.pub.fill_input_buffer = sourceRemplit;
    s.pub.skip_input_data = sourceSaute;
    s.pub.resync_to_restart = jpeg_resync_to_restart;
    s.pub.term_source = sourceFin;
    s.pub.bytes_in_buffer = 0;
    s.pub.next_input_byte = nullptr;
    s.donnees = donnees;
    s.taille = size_t(n);
    c->src = &s.pub;
}

// Pictures of more pixels than this have their first sixteenth decoded into a band of its own,
// the whole picture allocated only once that part has come whole: a file whose data stops there
// (a few bytes announcing a huge picture) is refused without its memory ever being taken.
constexpr qint64 PixelsBande = 16'000'000;

// Mid grey for the rows whose data is missing, as the decoder gives blocks without data.
void grise(QImage &image, int depuis) {
    for (int y = depuis; y < image.height(); ++y) {
        uchar *l = image.scanLine(y);
        if (image.format() == QImage::Format_RGB32) {
            for (int x = 0; x < image.width(); ++x) {
                l[4 * x] = l[4 * x + 1] = l[4 * x + 2] = 128;
                l[4 * x + 3] = 255;
            }
        } else {
            std::memset(l, 128, size_t(image.bytesPerLine()));
        }
    }
}

// Reads the decoded rows into `image` (`bande` holds the first ones of a large picture until
// they are whole); returns false (message in `e`) on a libjpeg failure or a refusal. Nothing
// with a destructor lives across the setjmp.
bool decode(const uchar *donnees, qsizetype n, QSize cible, int orientation, QImage &image,
            QImage &bande, SourceJpeg &source, ErreurJpeg &e) {
    jpeg_decompress_struct c;
    c.err = &prepareErreur(e)->mgr;
    if (setjmp(e.saut)) {
        jpeg_destroy_decompress(&c);
        return false;
    }
    jpeg_create_decompress(&c);
    installeSource(&c, source, donnees, n);
    jpeg_read_header(&c, TRUE);
    const bool pixelsDePlus = qint64(c.image_width) * c.image_height > limitePixels();
    if (jpeg_has_multiple_scans(&c) && memoireCoefficients(c) > BudgetCoefficients) {
        if (n < unBitParBloc(c) && !pixelsDePlus)
            refuseTronquee(reinterpret_cast<j_common_ptr>(&c));
        refuseTropGrande(reinterpret_cast<j_common_ptr>(&c));
    }
    if (n < octetsMinimum(c)) {
        // Over the pixel limit as well, it is refused for that, as any picture over it.
        if (pixelsDePlus)
            refuseTropGrande(reinterpret_cast<j_common_ptr>(&c));
        refuseTronquee(reinterpret_cast<j_common_ptr>(&c));
    }
    const bool gris = c.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    // The picture's own layout: one byte of grey, or R, G, B bytes as RGB888 keeps them.
    c.out_color_space = gris ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_EXT_RGB);
    c.scale_num = 1;
    c.scale_denom = unsigned(reductionJpeg(
        tailleOrientee(QSize(int(c.image_width), int(c.image_height)), orientation), cible));
    c.dct_method = JDCT_ISLOW;
    jpeg_calc_output_dimensions(&c);
    const qint64 plafond = limitePixels();
    if (qint64(c.image_width) * c.image_height > plafond) {
        // Only a reduced decode of a single-scan picture stays small: a progressive one keeps
        // every coefficient of the full picture whatever the output scale.
        if (c.scale_denom == 1 || jpeg_has_multiple_scans(&c) ||
            qint64(c.output_width) * c.output_height > plafond)
            refuseTropGrande(reinterpret_cast<j_common_ptr>(&c));
        e.abandonSurAvertissement = true;
    }
    jpeg_start_decompress(&c);
    const int w = int(c.output_width), h = int(c.output_height);
    const QImage::Format format =
        gris ? QImage::Format_Grayscale8 : (cmyk ? QImage::Format_RGB32 : QImage::Format_RGB888);
    // A single-scan picture whose data stops is left there: its rows come as they are decoded.
    const bool parLignes = !jpeg_has_multiple_scans(&c);
    const int lignesBande = qint64(w) * h > PixelsBande ? (h + 15) / 16 : 0;
    QImage *dest = lignesBande > 0 ? &bande : &image;
    *dest = interne::imageNonInitialisee(w, lignesBande > 0 ? lignesBande : h, format);
    if (dest->isNull())
        refuseTropGrande(reinterpret_cast<j_common_ptr>(&c));
    JSAMPROW lignes[16];
    while (c.output_scanline < c.output_height && !(parLignes && e.finDonnees)) {
        const int y = int(c.output_scanline);
        if (dest == &bande && y >= lignesBande) {
            image = interne::imageNonInitialisee(w, h, format);
            if (image.isNull())
                refuseTropGrande(reinterpret_cast<j_common_ptr>(&c));
            for (int i = 0; i < lignesBande; ++i)
                std::memcpy(image.scanLine(i), bande.constScanLine(i),
                            size_t(qMin(image.bytesPerLine(), bande.bytesPerLine())));
            bande = QImage();
            dest = &image;
        }
        uchar *const base = dest->bits();
        const qsizetype pas = dest->bytesPerLine();
        const int k = qMin(16, dest->height() - y);
        for (int i = 0; i < k; ++i)
            lignes[i] = base + (y + i) * pas;
        jpeg_read_scanlines(&c, lignes, JDIMENSION(k));
    }
    if (c.output_scanline < c.output_height) {
        // Data missing from the first sixteenth of a large picture: nothing worth its memory.
        if (dest == &bande)
            refuseTronquee(reinterpret_cast<j_common_ptr>(&c));
        grise(image, int(c.output_scanline));
        jpeg_abort_decompress(&c);
    } else {
        if (dest == &bande)
            std::swap(image, bande);
        jpeg_finish_decompress(&c);
    }
    jpeg_destroy_decompress(&c);
    return true;
}

// --- Encoding --------------------------------------------------------------------------------

// The encoder keeps a whole picture of DCT coefficients to build optimised Huffman tables
// (2 bytes a sample: 144 MB for 24 megapixels). Those arrays are taken from the large-buffer
// reserve instead of libjpeg's allocator, which maps fresh memory for each picture. Only the
// virtual block arrays of the image pool are handled here; everything else goes to libjpeg.
struct TableauBlocs {
    JDIMENSION blocsLigne, lignes;
    bool zero;
    JBLOCKARRAY rangs = nullptr;
    void *p = nullptr;
    size_t capacite = 0;
};

struct MemoireJpeg {
    jpeg_memory_mgr libjpeg; // libjpeg's own functions
    std::vector<TableauBlocs *> tableaux;
    Statistiques *statistiques = nullptr; // the encoder's first pass, see compteBlocs
};

MemoireJpeg *memoire(j_common_ptr c) {
    return static_cast<MemoireJpeg *>(c->client_data);
}

jvirt_barray_ptr demandeBlocs(j_common_ptr c, int reserve, boolean zero, JDIMENSION blocsLigne,
                              JDIMENSION lignes, JDIMENSION acces) {
    MemoireJpeg *m = memoire(c);
    if (reserve != JPOOL_IMAGE)
        return m->libjpeg.request_virt_barray(c, reserve, zero, blocsLigne, lignes, acces);
    m->tableaux.push_back(new TableauBlocs{blocsLigne, lignes, zero != FALSE});
    return reinterpret_cast<jvirt_barray_ptr>(m->tableaux.back());
}

void realiseTableaux(j_common_ptr c) {
    MemoireJpeg *m = memoire(c);
    m->libjpeg.realize_virt_arrays(c);
    for (TableauBlocs *t : m->tableaux) {
        if (t->p)
            continue;
        const size_t ligne = size_t(t->blocsLigne) * sizeof(JBLOCK);
        t->p = interne::prendreGrand(ligne * t->lignes, t->capacite);
        if (!t->p) {
            c->err->msg_code = JERR_OUT_OF_MEMORY;
            (*c->err->error_exit)(c);
        }
        if (t->zero)
            std::memset(t->p, 0, ligne * t->lignes);
        t->rangs = static_cast<JBLOCKARRAY>(
            m->libjpeg.alloc_small(c, JPOOL_IMAGE, sizeof(JBLOCKROW) * t->lignes));
        for (JDIMENSION i = 0; i < t->lignes; ++i)
            t->rangs[i] = reinterpret_cast<JBLOCKROW>(static_cast<char *>(t->p) + ligne * i);
    }
}

JBLOCKARRAY accedeBlocs(j_common_ptr c, jvirt_barray_ptr tableau, JDIMENSION debut,
                        JDIMENSION nombre, boolean ecriture) {
    MemoireJpeg *m = memoire(c);
    for (TableauBlocs *t : m->tableaux)
        if (reinterpret_cast<jvirt_barray_ptr>(t) == tableau)
            return t->rangs + debut;
    return m->libjpeg.access_virt_barray(c, tableau, debut, nombre, ecriture);
}

void rendTableaux(MemoireJpeg *m) {
    for (TableauBlocs *t : m->tableaux) {
        interne::rendreGrand(t->p, t->capacite);
        delete t;
    }
    m->tableaux.clear();
}

void libereReserve(j_common_ptr c, int reserve) {
    MemoireJpeg *m = memoire(c);
    if (reserve == JPOOL_IMAGE)
        rendTableaux(m);
    m->libjpeg.free_pool(c, reserve);
}

void detruit(j_common_ptr c) {
    MemoireJpeg *m = memoire(c);
    rendTableaux(m);
    const auto fin = m->libjpeg.self_destruct;
    c->client_data = nullptr;
    delete m;
    fin(c);
}

void installeMemoire(j_common_ptr c) {
    auto *m = new MemoireJpeg{*c->mem, {}};
    c->client_data = m;
    c->mem->request_virt_barray = demandeBlocs;
    c->mem->realize_virt_arrays = realiseTableaux;
    c->mem->access_virt_barray = accedeBlocs;
    c->mem->free_pool = libereReserve;
    c->mem->self_destruct = detruit;
}

// The first pass of optimised Huffman coding counts the symbols each block will need, by
// compteBloc (imagerie_jpeg_interne.h); the tables are then made by libjpeg's own
// jpeg_gen_optimal_table, so the file is the very one libjpeg writes (the tests compare the
// bytes with libjpeg alone).
boolean compteBlocs(j_compress_ptr c, JBLOCKROW *blocs) {
    Statistiques &s = *memoire(reinterpret_cast<j_common_ptr>(c))->statistiques;
    for (int b = 0; b < c->blocks_in_MCU; ++b) {
        const int ci = c->MCU_membership[b];
        const jpeg_component_info *composante = c->cur_comp_info[ci];
        compteBloc(s, blocs[b][0], s.dernierDc[ci], s.dc[composante->dc_tbl_no],
                   s.ac[composante->ac_tbl_no]);
        s.dernierDc[ci] = blocs[b][0][0];
    }
    return TRUE;
}

// As libjpeg ends its counting pass: each table made once, from its counts.
void finComptes(j_compress_ptr c) {
    Statistiques &s = *memoire(reinterpret_cast<j_common_ptr>(c))->statistiques;
    bool faitDc[NUM_HUFF_TBLS] = {}, faitAc[NUM_HUFF_TBLS] = {};
    for (int ci = 0; ci < c->comps_in_scan; ++ci) {
        const jpeg_component_info *composante = c->cur_comp_info[ci];
        const int tdc = composante->dc_tbl_no, tac = composante->ac_tbl_no;
        if (!faitDc[tdc]) {
            if (!c->dc_huff_tbl_ptrs[tdc])
                c->dc_huff_tbl_ptrs[tdc] = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(c));
            jpeg_gen_optimal_table(c, c->dc_huff_tbl_ptrs[tdc], s.dc[tdc]);
            faitDc[tdc] = true;
        }
        if (!faitAc[tac]) {
            if (!c->ac_huff_tbl_ptrs[tac])
                c->ac_huff_tbl_ptrs[tac] = jpeg_alloc_huff_table(reinterpret_cast<j_common_ptr>(c));
            jpeg_gen_optimal_table(c, c->ac_huff_tbl_ptrs[tac], s.ac[tac]);
            faitAc[tac] = true;
        }
    }
}

// Compressed bytes go to the device in 64 KiB writes, with no growing buffer between.
struct SortieAppareil {
    jpeg_destination_mgr pub;
    QIODevice *appareil;
    JOCTET tampon[65536];
};

void debutSortie(j_compress_ptr c) {
    auto *s = reinterpret_cast<SortieAppareil *>(c->dest);
    s->pub.next_output_byte = s->tampon;
    s->pub.free_in_buffer = sizeof s->tampon;
}

void ecritTampon(j_compress_ptr c, size_t n) {
    auto *s = reinterpret_cast<SortieAppareil *>(c->dest);
    if (n > 0 &&
        s->appareil->write(reinterpret_cast<const char *>(s->tampon), qint64(n)) != qint64(n)) {
        reinterpret_cast<ErreurJpeg *>(c->err)->ecritureRatee = true;
        c->err->msg_code = JERR_FILE_WRITE;
        (*c->err->error_exit)(reinterpret_cast<j_common_ptr>(c));
    }
}

boolean tamponPlein(j_compress_ptr c) {
    ecritTampon(c, sizeof(SortieAppareil::tampon));
    debutSortie(c);
    return TRUE;
}

void finSortie(j_compress_ptr c) {
    auto *s = reinterpret_cast<SortieAppareil *>(c->dest);
    ecritTampon(c, sizeof s->tampon - s->pub.free_in_buffer);
}

void debutMemoire(j_compress_ptr c) {
    auto *s = reinterpret_cast<SortieMemoire *>(c->dest);
    const size_t echantillons =
        size_t(c->image_width) * size_t(c->image_height) * size_t(c->input_components);
    if (!s->p && !s->agrandit(qBound<size_t>(64 << 10, echantillons / 8, 64 << 20), 0))
        ERREXIT1(c, JERR_OUT_OF_MEMORY, 0);
    s->pub.next_output_byte = s->p;
    s->pub.free_in_buffer = s->capacite;
}

boolean memoirePleine(j_compress_ptr c) {
    auto *s = reinterpret_cast<SortieMemoire *>(c->dest);
    // libjpeg calls this only once the whole buffer is written.
    const size_t ecrits = s->capacite;
    if (!s->agrandit(2 * ecrits, ecrits))
        ERREXIT1(c, JERR_OUT_OF_MEMORY, 1);
    s->pub.next_output_byte = s->p + ecrits;
    s->pub.free_in_buffer = s->capacite - ecrits;
    return TRUE;
}

void finMemoire(j_compress_ptr c) {
    auto *s = reinterpret_cast<SortieMemoire *>(c->dest);
    s->ecrits = s->capacite - s->pub.free_in_buffer;
}

// The bytes go to `appareil` when it is given, otherwise to `memoire`.
bool encode(const QImage &source, int facteur, SortieAppareil *sortie, SortieMemoire *memoire,
            ErreurJpeg &e) {
    jpeg_compress_struct c;
    c.err = &prepareErreur(e)->mgr;
    c.client_data = nullptr;
    if (setjmp(e.saut)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    installeMemoire(reinterpret_cast<j_common_ptr>(&c));
    if (sortie) {
        sortie->pub.init_destination = debutSortie;
        sortie->pub.empty_output_buffer = tamponPlein;
        sortie->pub.term_destination = finSortie;
        c.dest = &sortie->pub;
    } else {
        sortieEnMemoire(&c, *memoire);
    }
    regleEncodeur(c, source.width(), source.height(), source.format() == QImage::Format_Grayscale8,
                  facteur);
    jpeg_start_compress(&c, TRUE);
    // The counting pass has begun (a single sequential scan, no restart markers): its counter
    // is replaced, before any block.
    Statistiques statistiques;
    if (!c.progressive_mode && c.restart_interval == 0 && c.comps_in_scan == c.num_components) {
        static_cast<MemoireJpeg *>(c.client_data)->statistiques = &statistiques;
        auto *entropie = reinterpret_cast<Entropie *>(c.entropy);
        entropie->encode_mcu = compteBlocs;
        entropie->finish_pass = finComptes;
    }
    interne::ecritLignes(c, source);
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

// CMYK rows decoded into 4-byte pixels. Photoshop, which writes nearly all CMYK JPEGs, stores
// the channels inverted (255 = no ink), so each colour is channel x black / 255.
QImage depuisCmyk(const QImage &brut) {
    QImage rgb(brut.size(), QImage::Format_RGB888);
    for (int y = 0; y < brut.height(); ++y) {
        const uchar *s = brut.constScanLine(y);
        uchar *d = rgb.scanLine(y);
        for (int x = 0; x < brut.width(); ++x, s += 4, d += 3)
            for (int c = 0; c < 3; ++c)
                d[c] = uchar((s[c] * s[3] + 127) / 255);
    }
    return rgb;
}

QImage pourEncodage(const Picture &image, bool gris) {
    if (image.vide())
        throw Erreur(TypeErreur::Image, QStringLiteral("image vide"));
    // A picture already in the wanted layout is handed over as it is, rows and all.
    return image.image().convertToFormat(gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
}

} // namespace

// --- Shared with the prepared encoder (imagerie_jpeg_interne.h) ------------------------------

ErreurJpeg *interne::prepareErreur(ErreurJpeg &e) {
    jpeg_std_error(&e.mgr);
    e.mgr.error_exit = sortieErreur;
    e.mgr.emit_message = avertissement;
    e.message[0] = 0;
    return &e;
}

void interne::ecritLignes(jpeg_compress_struct &c, const QImage &source) {
    const uchar *const base = source.constBits();
    const qsizetype pas = source.bytesPerLine();
    JSAMPROW lignes[16];
    while (c.next_scanline < c.image_height) {
        const int y = int(c.next_scanline);
        const int k = qMin(16, source.height() - y);
        for (int i = 0; i < k; ++i)
            lignes[i] = const_cast<uchar *>(base + (y + i) * pas);
        jpeg_write_scanlines(&c, lignes, JDIMENSION(k));
    }
}

void interne::regleEncodeur(jpeg_compress_struct &c, int largeur, int hauteur, bool gris,
                            int facteur) {
    c.image_width = JDIMENSION(largeur);
    c.image_height = JDIMENSION(hauteur);
    c.input_components = gris ? 1 : 3;
    c.in_color_space = gris ? JCS_GRAYSCALE : JCS_EXT_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_linear_quality(&c, 2 * facteur, TRUE);
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
    }
    c.dct_method = JDCT_ISLOW;
    c.optimize_coding = TRUE;
}

void interne::sortieEnMemoire(j_compress_ptr c, SortieMemoire &s) {
    s.pub.init_destination = debutMemoire;
    s.pub.empty_output_buffer = memoirePleine;
    s.pub.term_destination = finMemoire;
    c->dest = &s.pub;
}

qint64 limitePixels() {
    qint64 v = limite.load();
    if (v < 0) {
        bool ok = false;
        const qint64 mega = qEnvironmentVariableIntValue("ALBUMKIT_LIMITE_IMAGE", &ok);
        reglerLimitePixels(ok && mega > 0 ? mega * 1000000 : LimitePixelsDefaut);
        v = limite.load();
    }
    return v;
}

void reglerLimitePixels(qint64 pixels) {
    limite.store(qMax<qint64>(1, pixels));
    // Qt refuses by itself any picture whose memory passes its allocation limit (256 MB by
    // default, less than a 6000 x 8000 picture in 16 bits a channel). Raised so that a picture
    // within our limit is never refused by Qt: 8 bytes a pixel, the largest format it reads.
    const qint64 mo = (qMax<qint64>(1, pixels) * 8 + (1 << 20) - 1) >> 20;
    QImageReader::setAllocationLimit(int(qMin<qint64>(mo, std::numeric_limits<int>::max())));
}

int reductionJpeg(QSize source, QSize cible) {
    if (!cible.isValid() || cible.isEmpty() || source.isEmpty())
        return 1;
    // The decoder's output is ceil(side / d); it must still cover the picture fitted in cible.
    const QSize ajuste = source.scaled(cible, Qt::KeepAspectRatio);
    int d = 1;
    while (d < 8 && (source.width() + 2 * d - 1) / (2 * d) >= ajuste.width() &&
           (source.height() + 2 * d - 1) / (2 * d) >= ajuste.height())
        d *= 2;
    return d;
}

Picture decodeJpeg(const QByteArray &donnees, QSize cible) {
    return decodeJpeg(donnees.constData(), donnees.size(), cible);
}

Picture decodeJpeg(const char *donnees, qsizetype taille, QSize cible, bool *incomplete) {
    const auto entete = lireEnteteJpeg(donnees, taille);
    const int orientation = entete ? entete->orientation : 1;
    QImage image, bande;
    SourceJpeg source;
    ErreurJpeg e;
    if (!decode(reinterpret_cast<const uchar *>(donnees), taille, cible, orientation, image, bande,
                source, e)) {
        if (e.tropGrande)
            throw Erreur(TypeErreur::Image, TexteTropGrande);
        if (e.tronquee)
            throw Erreur(TypeErreur::Image,
                         QStringLiteral("%1 : %2 x %3 pixels annoncés pour %4 octets")
                             .arg(TexteTronquee)
                             .arg(entete ? entete->largeur : 0)
                             .arg(entete ? entete->hauteur : 0)
                             .arg(taille));
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
    }
    if (incomplete)
        *incomplete = e.incomplete;
    if (image.format() == QImage::Format_RGB32)
        image = depuisCmyk(image);
    return oriente(Picture(image), orientation);
}

QByteArray encodeJpeg(const Picture &image, int facteur, bool gris) {
    const QImage source = pourEncodage(image, gris);
    SortieMemoire sortie;
    ErreurJpeg e;
    if (!encode(source, qBound(2, facteur, 255), nullptr, &sortie, e))
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
    return QByteArray(reinterpret_cast<const char *>(sortie.p), qsizetype(sortie.ecrits));
}

void interne::ecritJpeg(const Picture &image, int facteur, bool gris, QIODevice &appareil) {
    const QImage source = pourEncodage(image, gris);
    auto sortie = std::make_unique<SortieAppareil>();
    sortie->appareil = &appareil;
    ErreurJpeg e;
    if (!encode(source, qBound(2, facteur, 255), sortie.get(), nullptr, e)) {
        if (e.ecritureRatee)
            throw Erreur(TypeErreur::AccesChemin, appareil.errorString());
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
    }
}

} // namespace album::imagerie
