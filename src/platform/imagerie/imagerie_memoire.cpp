// Large pixel and coefficient buffers. A fresh multi-megabyte allocation costs a page fault
// per 4 KiB page the first time it is written, which for a 24-megapixel photo weighs as much
// as decoding it; so large buffers are taken in 2 MiB-aligned blocks the kernel may back with
// huge pages, and a freed one is kept (a few, bounded) for the next picture of about its
// size: the viewer going from photo to photo, the scanner saving after each change.

#include "platform/imagerie/imagerie_interne.h"

#include <QMutex>
#include <cstdlib>
#include <sys/mman.h>
#include <vector>

namespace album::imagerie::interne {

namespace {

constexpr size_t Page = size_t(2) << 20;    // a huge page
constexpr size_t Seuil = size_t(4) << 20;   // smaller buffers go to malloc as usual
constexpr size_t Garde = size_t(256) << 20; // bytes kept for reuse at most

struct Libre {
    void *p;
    size_t capacite;
};

class Reserve {
public:
    void *prendre(size_t octets, size_t &capacite) {
        {
            QMutexLocker verrou(&mutex_);
            // The smallest kept buffer that fits without wasting more than a quarter.
            auto choisi = libres_.end();
            for (auto it = libres_.begin(); it != libres_.end(); ++it)
                if (it->capacite >= octets && it->capacite - octets <= octets / 4 + Page &&
                    (choisi == libres_.end() || it->capacite < choisi->capacite))
                    choisi = it;
            if (choisi != libres_.end()) {
                void *p = choisi->p;
                capacite = choisi->capacite;
                gardes_ -= capacite;
                libres_.erase(choisi);
                return p;
            }
        }
        capacite = (octets + Page - 1) / Page * Page;
        void *p = std::aligned_alloc(Page, capacite);
        if (p)
            madvise(p, capacite, MADV_HUGEPAGE); // a hint; refused on some kernels, harmless
        return p;
    }

    void rendre(void *p, size_t capacite) {
        QMutexLocker verrou(&mutex_);
        libres_.push_back({p, capacite});
        gardes_ += capacite;
        // The oldest go first.
        while (gardes_ > Garde && !libres_.empty()) {
            std::free(libres_.front().p);
            gardes_ -= libres_.front().capacite;
            libres_.erase(libres_.begin());
        }
    }

private:
    QMutex mutex_;
    std::vector<Libre> libres_;
    size_t gardes_ = 0;
};

// Never destroyed: pictures may outlive every static object.
Reserve &reserve() {
    static Reserve *r = new Reserve;
    return *r;
}

struct Tampon {
    void *p;
    size_t capacite;
};

void rendreTampon(void *info) {
    auto *t = static_cast<Tampon *>(info);
    reserve().rendre(t->p, t->capacite);
    delete t;
}

} // namespace

void *prendreGrand(size_t octets, size_t &capacite) {
    return reserve().prendre(octets, capacite);
}

void rendreGrand(void *p, size_t capacite) {
    if (p)
        reserve().rendre(p, capacite);
}

QImage imageNonInitialisee(int largeur, int hauteur, QImage::Format format) {
    const int octetsPixel =
        format == QImage::Format_Grayscale8 ? 1 : (format == QImage::Format_RGB888 ? 3 : 4);
    const qsizetype ligne = (qsizetype(largeur) * octetsPixel + 3) / 4 * 4;
    const size_t octets = size_t(ligne) * size_t(hauteur);
    if (largeur <= 0 || hauteur <= 0 || octets < Seuil)
        return QImage(largeur, hauteur, format);
    auto *t = new Tampon{nullptr, 0};
    t->p = reserve().prendre(octets, t->capacite);
    if (!t->p) {
        delete t;
        return {};
    }
    return QImage(static_cast<uchar *>(t->p), largeur, hauteur, ligne, format, rendreTampon, t);
}

} // namespace album::imagerie::interne
