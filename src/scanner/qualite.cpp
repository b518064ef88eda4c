#include "scanner/qualite.h"

#include "platform/imagerie/imagerie.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace album::scanner {

ResultatQualite recherchequalite(const std::function<qint64(int)> &taille, qint64 reference) {
    ResultatQualite r;
    auto mesurer = [&](int facteur) {
        r.facteur = facteur;
        r.taille = taille(facteur);
        ++r.essais;
    };
    mesurer(FacteurMin);
    // Coarse climb; past 255 there is no smaller file to find.
    while (r.taille > reference && r.facteur < FacteurMax)
        mesurer(std::min(r.facteur + 10, FacteurMax));
    if (r.facteur == FacteurMin || r.taille > reference)
        return r;
    mesurer(r.facteur - 5);
    if (r.taille > reference) {
        while (r.taille > reference && r.facteur < FacteurMax)
            mesurer(r.facteur + 1);
    } else {
        while (r.taille < reference && r.facteur > FacteurMin)
            mesurer(r.facteur - 1);
    }
    return r;
}

namespace {

// Sizes measured by a few threads from a queue of factors, each factor once; the search waits
// for the one it asks. A factor nobody queued yet goes to the front of the queue.
class Mesureur {
public:
    Mesureur(const std::function<qint64(int)> &taille, int fils) : taille_(taille) {
        for (int i = 0; i < fils; ++i)
            fils_.emplace_back([this] { travailler(); });
    }
    // Measures under way are finished (their threads use the picture); the queue is dropped.
    ~Mesureur() {
        {
            std::lock_guard<std::mutex> l(m_);
            fin_ = true;
            file_.clear();
        }
        cv_.notify_all();
        for (std::thread &f : fils_)
            f.join();
    }
    Mesureur(const Mesureur &) = delete;
    Mesureur &operator=(const Mesureur &) = delete;

    // `facteurs` queued behind those already there, unless asked before.
    void prevoir(const std::vector<int> &facteurs) {
        {
            std::lock_guard<std::mutex> l(m_);
            for (int q : facteurs)
                if (mesures_.emplace(q, Mesure{}).second)
                    file_.push_back(q);
        }
        cv_.notify_all();
    }

    // The size at `q`. When nobody asked it yet, it is queued first and `ensuite` right behind
    // it (where the search may go next); `prevue` tells whether it had been asked.
    qint64 attendre(int q, const std::vector<int> &ensuite, bool &prevue) {
        std::unique_lock<std::mutex> l(m_);
        const auto [it, nouveau] = mesures_.emplace(q, Mesure{});
        prevue = !nouveau;
        if (nouveau) {
            for (auto s = ensuite.rbegin(); s != ensuite.rend(); ++s)
                if (mesures_.emplace(*s, Mesure{}).second)
                    file_.push_front(*s);
            file_.push_front(q);
            cv_.notify_all();
        }
        cv_.wait(l, [&] { return it->second.faite; });
        if (it->second.erreur)
            std::rethrow_exception(it->second.erreur);
        return it->second.taille;
    }

private:
    struct Mesure {
        bool faite = false;
        qint64 taille = 0;
        std::exception_ptr erreur;
    };

    void travailler() {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            cv_.wait(l, [&] { return fin_ || !file_.empty(); });
            if (fin_)
                return;
            const int q = file_.front();
            file_.pop_front();
            l.unlock();
            Mesure r;
            r.faite = true;
            try {
                r.taille = taille_(q);
            } catch (...) {
                r.erreur = std::current_exception();
            }
            l.lock();
            mesures_[q] = r;
            cv_.notify_all();
        }
    }

    const std::function<qint64(int)> &taille_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<int> file_;
    std::map<int, Mesure> mesures_; // queued, under way or done
    bool fin_ = false;
    std::vector<std::thread> fils_;
};

std::vector<int> dansLesBornes(std::vector<int> facteurs) {
    for (int &q : facteurs)
        q = std::clamp(q, FacteurMin, FacteurMax);
    std::sort(facteurs.begin(), facteurs.end());
    facteurs.erase(std::unique(facteurs.begin(), facteurs.end()), facteurs.end());
    return facteurs;
}

// Where the search may go after `q`, reached from `precedent` (0: the first size): after a
// climb step, the next climb step or the step back by 5; after the step back, one up or one
// down; after a unit step, the next two of that walk.
std::vector<int> suites(int q, int precedent) {
    const int pas = q - precedent;
    if (precedent == 0 || pas > 1)
        return dansLesBornes({q + 10, q - 5});
    if (pas == -5)
        return dansLesBornes({q + 1, q - 1});
    return dansLesBornes({q + pas, q + 2 * pas});
}

// The factors to measure ahead: those the search asks when the sizes are the guessed ones,
// each handed to `demande` as soon as the guess reaches it (the measures start while the guess
// goes on), and the two around where it ends while threads are left; with no guess, the first
// climb steps. The lowest factors, the longest to encode, come first.
std::vector<int> prevus(const std::function<qint64(int)> &estimation, qint64 reference, int fils,
                        const std::function<void(int)> &demande) {
    std::vector<int> f;
    if (!estimation) {
        for (int i = 0; i < fils; ++i)
            f.push_back(FacteurMin + 10 * i);
        return dansLesBornes(f);
    }
    const int fin = recherchequalite(
                        [&](int q) {
                            f.push_back(q);
                            demande(q);
                            return estimation(q);
                        },
                        reference)
                        .facteur;
    f = dansLesBornes(f);
    for (int voisin : {fin + 1, fin - 1})
        if (int(f.size()) < fils) {
            f.push_back(voisin);
            f = dansLesBornes(f);
        }
    return f;
}

} // namespace

ResultatQualite recherchequaliteAvance(const std::function<qint64(int)> &taille,
                                       const std::function<qint64(int)> &estimation,
                                       qint64 reference, int fils) {
    if (fils <= 1)
        return recherchequalite(taille, reference);
    Mesureur m(taille, fils);
    // Factor 2 is always asked first, and the first climb step whenever the best quality's file
    // is larger than the reference, as a photo's nearly always is: both measured while the
    // guess is made, which would otherwise leave the other threads idle.
    m.prevoir({FacteurMin, FacteurMin + 10});
    m.prevoir(prevus(estimation, reference, fils, [&](int q) { m.prevoir({q}); }));
    int precedent = 0;
    return recherchequalite(
        [&](int q) {
            bool prevue = false;
            const qint64 t = m.attendre(q, suites(q, precedent), prevue);
            precedent = q;
            return t;
        },
        reference);
}

namespace {

// Exact sizes, each measured once; two asked together are measured in two threads.
class Exactes {
public:
    explicit Exactes(const std::function<qint64(int)> &taille) : taille_(taille) {}
    bool connue(int q) const { return tailles_.count(q) != 0; }
    int nombre() const { return nombre_; }
    const std::map<int, qint64> &tailles() const { return tailles_; }
    qint64 operator()(int q) {
        mesurer({q});
        return tailles_.at(q);
    }
    void mesurer(std::vector<int> facteurs) {
        facteurs.erase(
            std::remove_if(facteurs.begin(), facteurs.end(), [&](int q) { return connue(q); }),
            facteurs.end());
        if (facteurs.size() == 2) {
            // A failure of the first waits for the second (the future's end) before it leaves.
            auto autre = std::async(std::launch::async, taille_, facteurs[1]);
            const qint64 premiere = taille_(facteurs[0]);
            tailles_[facteurs[1]] = autre.get();
            tailles_[facteurs[0]] = premiere;
        } else {
            for (int q : facteurs)
                tailles_[q] = taille_(q);
        }
        nombre_ += int(facteurs.size());
    }

private:
    const std::function<qint64(int)> &taille_;
    std::map<int, qint64> tailles_;
    int nombre_ = 0;
};

// The lowest factor of lo+1 .. hi whose guessed size, times `echelle`, is not above the
// reference (hi when none is), by halves: the guess falls as the factor rises.
int seuilDevine(const std::function<qint64(int)> &devinee, double echelle, qint64 reference, int lo,
                int hi) {
    int bas = lo + 1;
    while (bas < hi) {
        const int milieu = (bas + hi) / 2;
        if (echelle * double(devinee(milieu)) <= double(reference))
            hi = milieu;
        else
            bas = milieu + 1;
    }
    return hi;
}

} // namespace

ResultatQualite recherchequaliteSeuil(const std::function<qint64(int)> &taille,
                                      const std::function<qint64(int)> &estimation,
                                      qint64 reference) {
    Exactes exactes(taille);
    std::map<int, qint64> devinees;
    const auto devinee = [&](int q) {
        auto it = devinees.find(q);
        if (it == devinees.end())
            it = devinees.emplace(q, estimation(q)).first;
        return it->second;
    };
    // The threshold lies in lo+1 .. hi: the size at lo is above the reference, the one at hi
    // is not; FacteurMin - 1 and FacteurMax + 1 stand for "above everything" and "none".
    int lo = FacteurMin - 1, hi = FacteurMax + 1;
    double echelle = 1;
    int manques = estimation ? 0 : 2;
    while (hi - lo > 1) {
        // Between two exact sizes the size is nearly a straight line: the threshold is read
        // on it; otherwise on the scaled guess; by halves once the guesses kept missing.
        int seuil = (lo + hi + 1) / 2;
        if (manques < 3 && exactes.connue(lo) && exactes.connue(hi)) {
            const double a = double(exactes(lo)), b = double(exactes(hi));
            seuil = std::clamp(int(std::ceil(lo + (a - double(reference)) / (a - b) * (hi - lo))),
                               lo + 1, hi);
        } else if (manques < 3 && estimation) {
            seuil = seuilDevine(devinee, echelle, reference, lo, hi);
        }
        // The first exact size, alone, sets the guess's scale; then the guess and the factor
        // below it, the two sizes that close the bracket when the guess is right; by halves,
        // one size a round.
        std::vector<int> sondes;
        const bool paire = manques < 3 && (exactes.nombre() > 0 || !estimation);
        for (int q : {seuil, seuil - 1})
            if (q > lo && q < hi && (sondes.empty() || paire))
                sondes.push_back(q);
        exactes.mesurer(sondes);
        for (int q : sondes) {
            if (exactes(q) > reference)
                lo = std::max(lo, q);
            else
                hi = std::min(hi, q);
        }
        // Sizes that do not fall there: the walk itself, over the exact sizes.
        if (lo >= hi) {
            ResultatQualite r = recherchequalite([&](int q) { return exactes(q); }, reference);
            r.exactes = exactes.nombre();
            return r;
        }
        if (estimation)
            echelle = double(exactes(sondes.front())) /
                      double(std::max<qint64>(1, devinee(sondes.front())));
        // The first size alone never closes the bracket: every later round that does not
        // close it counts as a miss of the guess.
        if (hi - lo > 1 && exactes.nombre() > 1)
            ++manques;
    }
    const int seuil = hi;
    const bool egal = exactes.connue(seuil) && exactes(seuil) == reference;
    ResultatQualite r = recherchequalite(
        [&](int q) -> qint64 {
            // Past an exact match at the threshold a size may equal it too: measured then.
            if (exactes.connue(q) || (egal && q > seuil))
                return exactes(q);
            return q < seuil ? reference + 1 : reference - 1;
        },
        reference);
    r.exactes = exactes.nombre();
    return r;
}

namespace {

// Threads for the sizes: the processors, within what the encoders' coefficient buffers (2
// bytes a sample, the whole picture) and outputs may take together.
int filsPour(const Picture &image, bool gris) {
    constexpr qint64 Budget = qint64(1) << 30;
    const qint64 parEncodage = qint64(image.largeur()) * image.hauteur() * (gris ? 1 : 3) * 3;
    const int coeurs = int(std::max(1u, std::thread::hardware_concurrency()));
    return int(
        std::clamp<qint64>(Budget / std::max<qint64>(1, parEncodage), 1, std::min(coeurs, 8)));
}

// Below this many times the sample's rows, a guess costs too much beside the sizes it spares.
constexpr qint64 PixelsEchantillon = 300000;
constexpr int RapportMin = 8;

// One band of 8 rows (a row of JPEG blocks) out of every `pas`, from the middle of each
// stretch: the rows of a whole photo, its sky and its ground, in a small picture.
QImage echantillon(const QImage &image, int pas) {
    std::vector<int> bandes;
    for (int b = pas / 2; (b + 1) * 8 <= image.height(); b += pas)
        bandes.push_back(b);
    if (bandes.empty())
        return {};
    QImage e(image.width(), int(bandes.size()) * 8, image.format());
    const qsizetype octets = qMin(e.bytesPerLine(), image.bytesPerLine());
    for (size_t i = 0; i < bandes.size(); ++i)
        for (int y = 0; y < 8; ++y)
            std::copy_n(image.constScanLine(bandes[i] * 8 + y), octets, e.scanLine(int(i) * 8 + y));
    return e;
}

} // namespace

ResultatQualite recherchequaliteImage(const Picture &image, bool gris, qint64 reference,
                                      QByteArray *jpeg, qint64 tailleMin) {
    // A scan's own factor-2 size is its reference: the search ends there.
    if (tailleMin >= 0 && tailleMin <= reference) {
        if (jpeg)
            *jpeg = imagerie::encodeJpeg(image, FacteurMin, gris);
        return {FacteurMin, tailleMin, 1};
    }
    std::mutex m;
    std::map<int, QByteArray> octets;
    const auto taille = [&](int q) -> qint64 {
        if (q == FacteurMin && tailleMin >= 0)
            return tailleMin;
        QByteArray b = imagerie::encodeJpeg(image, q, gris);
        const qint64 n = b.size();
        std::lock_guard<std::mutex> l(m);
        octets[q] = std::move(b);
        return n;
    };
    // The guess: the sample's size at a factor, its entropy-coded part scaled to the whole
    // picture's rows; the headers (tables, markers) are counted once, taken from one block.
    std::function<qint64(int)> estimation;
    const qint64 pixels = qint64(image.largeur()) * image.hauteur();
    const int pas = int(pixels / PixelsEchantillon);
    const QImage e = pas >= RapportMin ? echantillon(image.image(), pas) : QImage();
    const Picture part(e), bloc(e.isNull() ? QImage() : e.copy(0, 0, 8, 8));
    if (!e.isNull()) {
        const double rapport = double(image.hauteur()) / e.height();
        estimation = [&, rapport](int q) {
            const qint64 entete = imagerie::encodeJpeg(bloc, q, gris).size();
            const qint64 s = imagerie::encodeJpeg(part, q, gris).size();
            return entete + qint64((s - entete) * rapport);
        };
    }
    // With a guess, the few exact sizes around the threshold; without one (a small picture,
    // quick to encode), the walk measured ahead in several threads.
    const ResultatQualite r =
        estimation ? recherchequaliteSeuil(taille, estimation, reference)
                   : recherchequaliteAvance(taille, estimation, reference, filsPour(image, gris));
    if (jpeg) {
        const auto it = octets.find(r.facteur);
        *jpeg = it != octets.end() ? it->second : imagerie::encodeJpeg(image, r.facteur, gris);
    }
    return r;
}

} // namespace album::scanner
