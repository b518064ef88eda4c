// The DCT coefficients of a JPEG encode: the symbol counts of the optimised Huffman tables
// (compteBloc), and a picture prepared for saves at several factors (JpegPrepare). libjpeg
// converts the colours and pads the edges (its own code, so the samples are its own); the
// integer DCT is computed here as libjpeg's ISLOW computes it, four blocks at a time, kept
// unquantised; each factor quantises them as libjpeg does (its reciprocals), counts the symbols,
// has libjpeg make the optimal tables, and writes the file through libjpeg's transcoder with
// those tables. The bytes are those of the plain encode (tested over pictures and factors).

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie_jpeg_interne.h"

#include <QImage>
#include <map>
#include <mutex>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace album::imagerie {

// --- Symbol counts ---------------------------------------------------------------------------

namespace {

// The zigzag position of each coefficient of a block stored in row order.
constexpr std::array<uint8_t, 64> Zigzag = {
    0,  1,  5,  6,  14, 15, 27, 28, 2,  4,  7,  13, 16, 26, 29, 42, 3,  8,  12, 17, 25, 30,
    41, 43, 9,  11, 18, 24, 31, 40, 44, 53, 10, 19, 23, 32, 39, 45, 52, 54, 20, 22, 33, 38,
    46, 51, 55, 60, 21, 34, 37, 47, 50, 56, 59, 61, 35, 36, 48, 49, 57, 58, 62, 63};

int bits(int v) {
    const unsigned a = unsigned(v < 0 ? -v : v);
    return a == 0 ? 0 : 32 - __builtin_clz(a);
}

} // namespace

// For each byte of a block's nonzero mask in row order, its bits in zigzag order; and the row
// position of each zigzag position.
struct interne::Ordres {
    std::array<std::array<uint64_t, 256>, 8> versZigzag;
    std::array<uint8_t, 64> rang;

    Ordres() {
        for (int k = 0; k < 64; ++k)
            rang[Zigzag[k]] = uint8_t(k);
        for (int octet = 0; octet < 8; ++octet)
            for (int v = 0; v < 256; ++v) {
                uint64_t m = 0;
                for (int b = 0; b < 8; ++b)
                    if (v & (1 << b))
                        m |= uint64_t(1) << Zigzag[octet * 8 + b];
                versZigzag[octet][v] = m;
            }
    }
};

const interne::Ordres &interne::ordres() {
    static const Ordres o;
    return o;
}

void interne::compteBloc(const Statistiques &s, const JCOEF *bloc, int dernierDc, long *dc,
                         long *ac) {
    ++dc[bits(bloc[0] - dernierDc)];
    // The nonzero coefficients in row order, a bit each, then in zigzag order.
    uint64_t rangs = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bloc + 16 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bloc + 16 * i + 8));
        const __m128i nuls = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
        rangs |= uint64_t(~unsigned(_mm_movemask_epi8(nuls)) & 0xFFFFu) << (16 * i);
    }
#else
    for (int k = 0; k < 64; ++k)
        rangs |= uint64_t(bloc[k] != 0) << k;
#endif
    uint64_t masque = 0;
    for (int octet = 0; octet < 8; ++octet)
        masque |= s.o.versZigzag[octet][(rangs >> (8 * octet)) & 0xFF];
    masque &= ~uint64_t(1); // the DC is counted above
    int precedent = 0;      // zigzag position of the last nonzero coefficient
    while (masque) {
        const int k = __builtin_ctzll(masque);
        masque &= masque - 1;
        int r = k - precedent - 1;
        for (; r > 15; r -= 16)
            ++ac[0xF0];
        ++ac[(r << 4) + bits(bloc[s.o.rang[k]])];
        precedent = k;
    }
    if (precedent < 63)
        ++ac[0]; // end of block
}

// --- The integer DCT -------------------------------------------------------------------------

namespace {

// Each lane computes exactly what libjpeg's scalar code computes (32-bit sums, which its
// products never pass): four blocks side by side with SSE2; with AVX2, when the processor has
// it, the 8 rows or columns of one block (its 32-bit products are single instructions).
typedef int32_t Quatre __attribute__((vector_size(16)));
typedef int32_t Huit __attribute__((vector_size(32)));

#define ALBUM_EN_LIGNE inline __attribute__((always_inline))

// One pass of libjpeg's ISLOW forward DCT (jfdctint.c: Loeffler, Ligtenberg and Moschytz, 13
// bits of constants, 2 bits more in the first pass, DESCALE rounding half up) over the 8 values
// p[0], p[pas], ...
template <typename V, int Pas, bool Premiere> ALBUM_EN_LIGNE void passe(V *p) {
    constexpr int n = Premiere ? 13 - 2 : 13 + 2, demi = 1 << (n - 1);
    V t0 = p[0] + p[7 * Pas], t7 = p[0] - p[7 * Pas];
    V t1 = p[Pas] + p[6 * Pas], t6 = p[Pas] - p[6 * Pas];
    V t2 = p[2 * Pas] + p[5 * Pas], t5 = p[2 * Pas] - p[5 * Pas];
    V t3 = p[3 * Pas] + p[4 * Pas], t4 = p[3 * Pas] - p[4 * Pas];
    const V t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
    if (Premiere) {
        p[0] = (t10 + t11) << 2;
        p[4 * Pas] = (t10 - t11) << 2;
    } else {
        p[0] = (t10 + t11 + 2) >> 2;
        p[4 * Pas] = (t10 - t11 + 2) >> 2;
    }
    V z1 = (t12 + t13) * 4433;
    p[2 * Pas] = (z1 + t13 * 6270 + demi) >> n;
    p[6 * Pas] = (z1 + t12 * -15137 + demi) >> n;
    z1 = t4 + t7;
    V z2 = t5 + t6, z3 = t4 + t6, z4 = t5 + t7;
    const V z5 = (z3 + z4) * 9633;
    t4 *= 2446;
    t5 *= 16819;
    t6 *= 25172;
    t7 *= 12299;
    z1 *= -7373;
    z2 *= -20995;
    z3 = z3 * -16069 + z5;
    z4 = z4 * -3196 + z5;
    p[7 * Pas] = (t4 + z1 + z3 + demi) >> n;
    p[5 * Pas] = (t5 + z2 + z4 + demi) >> n;
    p[3 * Pas] = (t6 + z2 + z3 + demi) >> n;
    p[Pas] = (t7 + z1 + z4 + demi) >> n;
}

// The DCT, scaled by 8 as libjpeg leaves it for quantisation, of the `n` (1 to N) blocks whose
// samples start at column `x` of the 8 rows `lignes`; written to `sortie`, 64 values a block.
template <typename V, int N>
ALBUM_EN_LIGNE void dctBlocs(JSAMPARRAY lignes, JDIMENSION x, int n, JCOEF *sortie) {
    V d[64];
    for (int y = 0; y < 8; ++y) {
        const JSAMPLE *l = lignes[y] + x;
        for (int i = 0; i < 8; ++i)
            for (int b = 0; b < N; ++b)
                d[8 * y + i][b] = int(l[8 * (b < n ? b : 0) + i]) - CENTERJSAMPLE;
    }
    for (int y = 0; y < 8; ++y)
        passe<V, 1, true>(d + 8 * y);
    for (int i = 0; i < 8; ++i)
        passe<V, 8, false>(d + i);
    for (int b = 0; b < n; ++b)
        for (int k = 0; k < 64; ++k)
            sortie[64 * b + k] = JCOEF(d[k][b]);
}

void dctQuatre(JSAMPARRAY lignes, JDIMENSION x, int n, JCOEF *sortie) {
    dctBlocs<Quatre, 4>(lignes, x, n, sortie);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ALBUM_AVX2 __attribute__((target("avx2")))

// The rows of an 8 x 8 matrix made its columns.
ALBUM_AVX2 ALBUM_EN_LIGNE void transpose(Huit *m) {
    __m256i t[8], u[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = _mm256_unpacklo_epi32(__m256i(m[i]), __m256i(m[i + 1]));
        t[i + 1] = _mm256_unpackhi_epi32(__m256i(m[i]), __m256i(m[i + 1]));
    }
    for (int i = 0; i < 8; i += 4) {
        u[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
        u[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
        u[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
        u[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
    }
    for (int i = 0; i < 4; ++i) {
        m[i] = Huit(_mm256_permute2x128_si256(u[i], u[i + 4], 0x20));
        m[i + 4] = Huit(_mm256_permute2x128_si256(u[i], u[i + 4], 0x31));
    }
}

// With AVX2 a block's 8 rows or columns are the lanes: its rows loaded, turned into columns
// for the first pass (along the rows), turned back for the second, and stored as they come.
ALBUM_AVX2 void dctRangAvx2(JSAMPARRAY lignes, JDIMENSION x, JDIMENSION nombre, JCOEF *sortie) {
    const Huit centre = Huit(_mm256_set1_epi32(CENTERJSAMPLE));
    for (JDIMENSION b = 0; b < nombre; ++b, sortie += 64) {
        Huit m[8];
        for (int y = 0; y < 8; ++y)
            m[y] = Huit(_mm256_cvtepu8_epi32(
                       _mm_loadl_epi64(reinterpret_cast<const __m128i *>(lignes[y] + x + 8 * b)))) -
                   centre;
        transpose(m);
        passe<Huit, 1, true>(m);
        transpose(m);
        passe<Huit, 1, false>(m);
        for (int u = 0; u < 8; u += 2)
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(sortie + 8 * u),
                                _mm256_permute4x64_epi64(
                                    _mm256_packs_epi32(__m256i(m[u]), __m256i(m[u + 1])), 0xD8));
    }
}

bool avx2Present() {
    static const bool oui = __builtin_cpu_supports("avx2");
    return oui;
}

void dctRangChoisi(JSAMPARRAY lignes, JDIMENSION x, JDIMENSION nombre, JCOEF *sortie, bool avx2) {
    if (avx2 && avx2Present())
        return dctRangAvx2(lignes, x, nombre, sortie);
    for (JDIMENSION b = 0; b < nombre; b += 4)
        dctQuatre(lignes, x + b * DCTSIZE, int(qMin<JDIMENSION>(4, nombre - b)), sortie + 64 * b);
}
#else
bool avx2Present() {
    return false;
}

void dctRangChoisi(JSAMPARRAY lignes, JDIMENSION x, JDIMENSION nombre, JCOEF *sortie, bool) {
    for (JDIMENSION b = 0; b < nombre; b += 4)
        dctQuatre(lignes, x + b * DCTSIZE, int(qMin<JDIMENSION>(4, nombre - b)), sortie + 64 * b);
}
#endif

} // namespace

void interne::dctRang(JSAMPARRAY lignes, JDIMENSION x, JDIMENSION nombre, JCOEF *sortie,
                      bool avx2) {
    dctRangChoisi(lignes, x, nombre, sortie, avx2);
}

bool interne::avx2() {
    return avx2Present();
}

namespace {

// libjpeg's forward DCT interface (jpegint.h), unchanged since its version 6.
struct TransformeeDirecte {
    void (*start_pass)(j_compress_ptr c);
    void (*forward_DCT)(j_compress_ptr c, jpeg_component_info *composante, JSAMPARRAY echantillons,
                        JBLOCKROW blocs, JDIMENSION ligne, JDIMENSION colonne, JDIMENSION nombre);
};

} // namespace

// --- The prepared picture --------------------------------------------------------------------

// What a factor needs beyond the coefficients: its quantisation (libjpeg's reciprocals per
// coefficient of each table) and its optimal Huffman tables with the size they code.
namespace interne {
struct FacteurPrepare {
    struct Division {
        alignas(16) uint16_t reciproque[64], correction[64], echelle[64];
        int decalage[64];
    } divisions[2];
    JHUFF_TBL dc[2], ac[2];
    qint64 taille = 0; // the file but for its stuffed bytes
};
} // namespace interne

using interne::FacteurPrepare;

struct JpegPrepare::Donnees {
    int largeur = 0, hauteur = 0, composantes = 0;
    JDIMENSION blocsLigne = 0, lignesBlocs = 0;
    JCOEF *coefficients = nullptr; // component by component, rows of blocks, 64 a block
    size_t capacite = 0;
    std::vector<JDIMENSION> lignesFaites; // per component, while the DCT is made
    mutable std::mutex m;
    mutable std::map<int, std::shared_ptr<const FacteurPrepare>> facteurs;

    ~Donnees() {
        if (coefficients)
            interne::rendreGrand(coefficients, capacite);
    }
    const JCOEF *bloc(int composante, JDIMENSION ligne, JDIMENSION colonne) const {
        return coefficients +
               ((size_t(composante) * lignesBlocs + ligne) * blocsLigne + colonne) * 64;
    }
    // The factor's quantisation and tables, made once (a mutex guards them).
    std::shared_ptr<const FacteurPrepare> facteur(int q) const;
    // The same counted on one row of blocks in `pas` (1: all), its size scaled to the whole.
    std::shared_ptr<const FacteurPrepare> calcule(int q, int pas) const;
};

namespace {

using interne::ErreurJpeg;

// The compressor's forward DCT replaced: each row of blocks it hands (whole rows, as libjpeg
// does when it keeps the whole picture's coefficients for optimised tables) goes to the
// prepared picture, unquantised.
void dctDansPrepare(j_compress_ptr c, jpeg_component_info *composante, JSAMPARRAY echantillons,
                    JBLOCKROW, JDIMENSION ligne, JDIMENSION colonne, JDIMENSION nombre) {
    auto *d = static_cast<JpegPrepare::Donnees *>(c->client_data);
    const int ci = composante->component_index;
    const JDIMENSION rang = d->lignesFaites[size_t(ci)]++;
    if (rang >= d->lignesBlocs || colonne != 0 || nombre != d->blocsLigne)
        ERREXIT(c, JERR_BAD_BUFFER_MODE);
    auto *sortie = const_cast<JCOEF *>(d->bloc(ci, rang, colonne / DCTSIZE));
    interne::dctRang(echantillons + ligne, colonne, nombre, sortie, true);
}

boolean aucunCompte(j_compress_ptr, JBLOCKROW *) {
    return TRUE;
}

// libjpeg runs over the picture's rows with its own colour conversion and edge padding; its DCT
// goes to `d`, nothing is coded. False (message in `e`) on a libjpeg failure.
bool transforme(const QImage &source, JpegPrepare::Donnees &d, ErreurJpeg &e) {
    jpeg_compress_struct c;
    c.err = &interne::prepareErreur(e)->mgr;
    if (setjmp(e.saut)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    c.client_data = &d;
    interne::regleEncodeur(c, source.width(), source.height(),
                           source.format() == QImage::Format_Grayscale8, 50);
    interne::SortieMemoire rien; // the markers written before any block
    interne::sortieEnMemoire(&c, rien);
    jpeg_start_compress(&c, TRUE);
    reinterpret_cast<TransformeeDirecte *>(c.fdct)->forward_DCT = dctDansPrepare;
    reinterpret_cast<interne::Entropie *>(c.entropy)->encode_mcu = aucunCompte;
    interne::ecritLignes(c, source);
    // Every row of blocks of every component must have come, whole.
    for (JDIMENSION lignes : d.lignesFaites)
        if (lignes != d.lignesBlocs)
            ERREXIT(&c, JERR_BAD_BUFFER_MODE);
    jpeg_abort_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

// libjpeg-turbo's reciprocal of a divisor (jcdctmgr.c, compute_reciprocal): the quotient is
// ((|x| + correction) x reciproque) >> decalage, rounded as libjpeg rounds.
void reciproque(unsigned diviseur, FacteurPrepare::Division &d, int k) {
    const int b = 31 - __builtin_clz(diviseur);
    int r = 16 + b;
    uint32_t fq = (uint32_t(1) << r) / diviseur;
    const uint32_t fr = (uint32_t(1) << r) % diviseur;
    uint32_t correction = diviseur / 2;
    if (fr == 0) {
        fq >>= 1;
        --r;
    } else if (fr <= diviseur / 2) {
        ++correction;
    } else {
        ++fq;
    }
    d.reciproque[k] = uint16_t(fq);
    d.correction[k] = uint16_t(correction);
    d.echelle[k] = uint16_t(1u << (32 - r));
    d.decalage[k] = r;
}

void quantifie(const JCOEF *bloc, const FacteurPrepare::Division &d, JCOEF *sortie) {
#ifdef __SSE2__
    // As libjpeg-turbo's SIMD quantiser: two high halves of 16-bit products make the shift.
    for (int k = 0; k < 64; k += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bloc + k));
        const __m128i signe = _mm_srai_epi16(x, 15);
        __m128i a = _mm_sub_epi16(_mm_xor_si128(x, signe), signe);
        a = _mm_add_epi16(a, _mm_load_si128(reinterpret_cast<const __m128i *>(d.correction + k)));
        a = _mm_mulhi_epu16(a, _mm_load_si128(reinterpret_cast<const __m128i *>(d.reciproque + k)));
        a = _mm_mulhi_epu16(a, _mm_load_si128(reinterpret_cast<const __m128i *>(d.echelle + k)));
        a = _mm_sub_epi16(_mm_xor_si128(a, signe), signe);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sortie + k), a);
    }
#else
    for (int k = 0; k < 64; ++k) {
        const int x = bloc[k];
        const uint32_t a = uint32_t(x < 0 ? -x : x);
        const int q = int(((a + d.correction[k]) * uint64_t(d.reciproque[k])) >> d.decalage[k]);
        sortie[k] = JCOEF(x < 0 ? -q : q);
    }
#endif
}

// The bits a table codes for the counts `n`, each symbol its code and its `extra` bits.
qint64 bitsCodes(const JHUFF_TBL &t, const long *n, bool ac) {
    qint64 total = 0;
    int k = 0;
    for (int longueur = 1; longueur <= 16; ++longueur)
        for (int i = 0; i < t.bits[longueur]; ++i, ++k) {
            const int symbole = t.huffval[k];
            total += qint64(n[symbole]) * (longueur + (ac ? symbole & 15 : symbole));
        }
    return total;
}

int symboles(const JHUFF_TBL &t) {
    int n = 0;
    for (int longueur = 1; longueur <= 16; ++longueur)
        n += t.bits[longueur];
    return n;
}

// The markers' bytes libjpeg writes around the coded data: SOI, JFIF, one DQT a table, SOF0,
// one DHT a table, SOS, EOI.
qint64 octetsMarqueurs(const FacteurPrepare &f, int composantes) {
    const int tables = composantes == 1 ? 1 : 2;
    qint64 n = 2 + 18 + tables * 69 + (10 + 3 * composantes) + (8 + 2 * composantes) + 2;
    for (int t = 0; t < tables; ++t)
        n += 21 + symboles(f.dc[t]) + 21 + symboles(f.ac[t]);
    return n;
}

} // namespace

JpegPrepare::JpegPrepare(const Picture &image, bool gris) : d(std::make_unique<Donnees>()) {
    if (image.vide())
        throw Erreur(TypeErreur::Image, QStringLiteral("image vide"));
    const QImage source =
        image.image().convertToFormat(gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    d->largeur = source.width();
    d->hauteur = source.height();
    d->composantes = gris ? 1 : 3;
    d->blocsLigne = JDIMENSION((d->largeur + 7) / 8);
    d->lignesBlocs = JDIMENSION((d->hauteur + 7) / 8);
    d->lignesFaites.assign(size_t(d->composantes), 0);
    const size_t octets =
        size_t(d->composantes) * d->blocsLigne * d->lignesBlocs * 64 * sizeof(JCOEF);
    d->coefficients = static_cast<JCOEF *>(interne::prendreGrand(octets, d->capacite));
    if (!d->coefficients)
        throw Erreur(TypeErreur::Image, QStringLiteral("mémoire insuffisante"));
    ErreurJpeg e;
    if (!transforme(source, *d, e))
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
}

JpegPrepare::~JpegPrepare() = default;

std::shared_ptr<const FacteurPrepare> JpegPrepare::Donnees::facteur(int q) const {
    {
        std::lock_guard<std::mutex> l(m);
        const auto it = facteurs.find(q);
        if (it != facteurs.end())
            return it->second;
    }
    std::shared_ptr<const FacteurPrepare> f = calcule(q, 1);
    std::lock_guard<std::mutex> l(m);
    return facteurs.emplace(q, std::move(f)).first->second;
}

std::shared_ptr<const FacteurPrepare> JpegPrepare::Donnees::calcule(int q, int pas) const {
    auto f = std::make_shared<FacteurPrepare>();
    // The quantisation and the tables come from a compressor set as the plain encode's.
    ErreurJpeg e;
    jpeg_compress_struct c;
    c.err = &interne::prepareErreur(e)->mgr;
    if (setjmp(e.saut)) {
        jpeg_destroy_compress(&c);
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
    }
    jpeg_create_compress(&c);
    interne::regleEncodeur(c, largeur, hauteur, composantes == 1, q);
    const int tables = composantes == 1 ? 1 : 2;
    for (int t = 0; t < tables; ++t)
        for (int k = 0; k < 64; ++k)
            reciproque(unsigned(c.quant_tbl_ptrs[t]->quantval[k]) << 3, f->divisions[t], k);
    // A sample takes the middle row of each stretch of `pas`.
    interne::Statistiques s;
    JCOEF q64[64];
    JDIMENSION lignes = 0;
    for (JDIMENSION y = pas > 1 ? JDIMENSION(pas / 2) : 0; y < lignesBlocs; y += JDIMENSION(pas)) {
        ++lignes;
        for (int ci = 0; ci < composantes; ++ci) {
            const int t = ci == 0 ? 0 : 1;
            for (JDIMENSION x = 0; x < blocsLigne; ++x) {
                quantifie(bloc(ci, y, x), f->divisions[t], q64);
                interne::compteBloc(s, q64, s.dernierDc[ci], s.dc[t], s.ac[t]);
                s.dernierDc[ci] = q64[0];
            }
        }
    }
    qint64 bitsDonnees = 0;
    for (int t = 0; t < tables; ++t) {
        long dc[257], ac[257];
        std::copy_n(s.dc[t], 257, dc);
        std::copy_n(s.ac[t], 257, ac);
        interne::jpeg_gen_optimal_table(&c, &f->dc[t], s.dc[t]);
        interne::jpeg_gen_optimal_table(&c, &f->ac[t], s.ac[t]);
        bitsDonnees += bitsCodes(f->dc[t], dc, false) + bitsCodes(f->ac[t], ac, true);
    }
    jpeg_destroy_compress(&c);
    if (lignes > 0 && lignes < lignesBlocs)
        bitsDonnees = qint64(double(bitsDonnees) * lignesBlocs / lignes);
    f->taille = octetsMarqueurs(*f, composantes) + (bitsDonnees + 7) / 8;
    return f;
}

qint64 JpegPrepare::tailleSansBourrage(int facteur, int pas) const {
    facteur = qBound(2, facteur, 255);
    return (pas > 1 ? d->calcule(facteur, pas) : d->facteur(facteur))->taille;
}

namespace {

// The coefficients libjpeg's transcoder asks, a row of blocks at a time: quantised then, from
// the prepared picture, instead of whole quantised pictures held for each factor.
struct Quantifiees {
    jpeg_memory_mgr *libjpeg; // the compressor's manager, whose access function is replaced
    decltype(jpeg_memory_mgr::access_virt_barray) acces;
    const JpegPrepare::Donnees *d;
    const FacteurPrepare *f;
    struct Tableau {
        int composante;
        std::vector<JCOEF> blocs;
        std::vector<JBLOCKROW> rangs;
    } tableaux[MAX_COMPONENTS];
};

JBLOCKARRAY accedeQuantifiees(j_common_ptr c, jvirt_barray_ptr tableau, JDIMENSION debut,
                              JDIMENSION nombre, boolean ecriture) {
    auto *q = static_cast<Quantifiees *>(c->client_data);
    auto *t = reinterpret_cast<Quantifiees::Tableau *>(tableau);
    if (t < q->tableaux || t >= q->tableaux + MAX_COMPONENTS)
        return q->acces(c, tableau, debut, nombre, ecriture);
    const JpegPrepare::Donnees &d = *q->d;
    if (debut + nombre > d.lignesBlocs)
        ERREXIT(c, JERR_BAD_VIRTUAL_ACCESS);
    t->blocs.resize(size_t(nombre) * d.blocsLigne * DCTSIZE2);
    t->rangs.resize(nombre);
    const FacteurPrepare::Division &division = q->f->divisions[t->composante == 0 ? 0 : 1];
    for (JDIMENSION y = 0; y < nombre; ++y) {
        t->rangs[y] =
            reinterpret_cast<JBLOCKROW>(t->blocs.data() + size_t(y) * d.blocsLigne * DCTSIZE2);
        for (JDIMENSION x = 0; x < d.blocsLigne; ++x)
            quantifie(d.bloc(t->composante, debut + y, x), division, t->rangs[y][x]);
    }
    return t->rangs.data();
}

// The file at the factor `f`: libjpeg's transcoder writes the quantised coefficients with the
// tables made beforehand (a single pass: the same markers and code as the plain encode's two).
bool ecrit(const JpegPrepare::Donnees &d, int facteur, const FacteurPrepare &f,
           interne::SortieMemoire &sortie, Quantifiees &q, ErreurJpeg &e) {
    jpeg_compress_struct c;
    c.err = &interne::prepareErreur(e)->mgr;
    if (setjmp(e.saut)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    interne::regleEncodeur(c, d.largeur, d.hauteur, d.composantes == 1, facteur);
    c.optimize_coding = FALSE;
    for (int t = 0; t < (d.composantes == 1 ? 1 : 2); ++t) {
        *c.dc_huff_tbl_ptrs[t] = f.dc[t];
        *c.ac_huff_tbl_ptrs[t] = f.ac[t];
    }
    interne::sortieEnMemoire(&c, sortie);
    q.libjpeg = c.mem;
    q.acces = c.mem->access_virt_barray;
    c.mem->access_virt_barray = accedeQuantifiees;
    c.client_data = &q;
    jvirt_barray_ptr tableaux[MAX_COMPONENTS] = {};
    for (int ci = 0; ci < d.composantes; ++ci)
        tableaux[ci] = reinterpret_cast<jvirt_barray_ptr>(&q.tableaux[ci]);
    jpeg_write_coefficients(&c, tableaux);
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

} // namespace

QByteArray JpegPrepare::encode(int facteur) const {
    facteur = qBound(2, facteur, 255);
    const std::shared_ptr<const FacteurPrepare> f = d->facteur(facteur);
    interne::SortieMemoire sortie;
    Quantifiees q{nullptr, nullptr, d.get(), f.get(), {}};
    for (int ci = 0; ci < MAX_COMPONENTS; ++ci)
        q.tableaux[ci].composante = ci;
    ErreurJpeg e;
    if (!ecrit(*d, facteur, *f, sortie, q, e))
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
    return QByteArray(reinterpret_cast<const char *>(sortie.p), qsizetype(sortie.ecrits));
}

} // namespace album::imagerie
