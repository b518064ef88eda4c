#include "scanner/qualite.h"

#include "platform/imagerie/imagerie.h"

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

// The bracket of the threshold, the lowest factor whose size is not above the reference:
// above at `lo`, not above at `hi` (FacteurMin - 1 and FacteurMax + 1 stand for "above
// everything" and "none"); `chute` false when the sizes measured do not fall there.
struct Encadrement {
    int lo = FacteurMin - 1, hi = FacteurMax + 1;
    bool chute = true;
};

Encadrement encadre(Exactes &exactes, const std::function<qint64(int)> &estimation,
                    qint64 reference) {
    std::map<int, qint64> devinees;
    const auto devinee = [&](int q) {
        auto it = devinees.find(q);
        if (it == devinees.end())
            it = devinees.emplace(q, estimation(q)).first;
        return it->second;
    };
    Encadrement e;
    int &lo = e.lo, &hi = e.hi;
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
        if (lo >= hi) {
            e.chute = false;
            return e;
        }
        if (estimation)
            echelle = double(exactes(sondes.front())) /
                      double(std::max<qint64>(1, devinee(sondes.front())));
        // The first size alone never closes the bracket: every later round that does not
        // close it counts as a miss of the guess.
        if (hi - lo > 1 && exactes.nombre() > 1)
            ++manques;
    }
    return e;
}

// The walk replayed once the threshold `seuil` is known, each factor answered by its side of
// it; the exact sizes decide at the threshold, past it when it meets the reference exactly, and
// give the size at the factor the walk ends on.
ResultatQualite rejoue(Exactes &exactes, int seuil, qint64 reference) {
    const bool egal = exactes.connue(seuil) && exactes(seuil) == reference;
    int precedent = FacteurMax + 1;
    ResultatQualite r = recherchequalite(
        [&](int q) -> qint64 {
            // Past an exact match at the threshold a size may equal it too, which stops a
            // descent: measured then. A step up only asks whether the size is above.
            const bool descente = q < precedent;
            precedent = q;
            if (exactes.connue(q) || (egal && q > seuil && descente))
                return exactes(q);
            return q < seuil ? reference + 1 : reference - 1;
        },
        reference);
    r.taille = exactes(r.facteur);
    r.exactes = exactes.nombre();
    return r;
}

// The walk itself, over the exact sizes: for sizes that do not fall.
ResultatQualite marche(Exactes &exactes, qint64 reference) {
    ResultatQualite r = recherchequalite([&](int q) { return exactes(q); }, reference);
    r.exactes = exactes.nombre();
    return r;
}

} // namespace

ResultatQualite recherchequaliteSeuil(const std::function<qint64(int)> &taille,
                                      const std::function<qint64(int)> &estimation,
                                      qint64 reference) {
    Exactes exactes(taille);
    const Encadrement e = encadre(exactes, estimation, reference);
    return e.chute ? rejoue(exactes, e.hi, reference) : marche(exactes, reference);
}

ResultatQualite recherchequaliteFine(const std::function<qint64(int)> &taille,
                                     const std::function<qint64(int)> &fine,
                                     const std::function<qint64(int)> &estimation,
                                     qint64 reference) {
    // The threshold foreseen: on the cheap guess, scaled by the close one where it falls, until
    // it falls back where it was scaled; by halves of the close guess's bracket once the cheap
    // one has missed twice.
    std::map<int, qint64> devinees, fines;
    const auto devinee = [&](int q) {
        auto it = devinees.find(q);
        if (it == devinees.end())
            it = devinees.emplace(q, estimation ? estimation(q) : fine(q)).first;
        return it->second;
    };
    int flo = FacteurMin - 1, fhi = FacteurMax + 1;
    int prevu = seuilDevine(devinee, 1, reference, flo, fhi), dernier = 0;
    for (int essai = 0; fhi - flo > 1; ++essai) {
        int q = std::min(prevu, FacteurMax);
        if (q == dernier)
            break;
        if (fines.count(q) || essai > 2)
            q = (flo + fhi + 1) / 2;
        const qint64 f = fine(q);
        fines[q] = f;
        (f > reference ? flo : fhi) = q;
        dernier = q;
        const double echelle = double(f) / double(std::max<qint64>(1, devinee(q)));
        prevu = seuilDevine(devinee, echelle, reference, flo, fhi);
    }
    if (fhi - flo <= 1)
        prevu = fhi;
    // The exact threshold from there, one size at a time: the bracket found by steps of 1, 1,
    // 2, 4... the way the sizes point, then closed by halves. Below a size above the reference,
    // and above one that is not, the falling sizes need no measure.
    Exactes exactes(taille);
    const auto dessous = [&](int q) { return q > FacteurMax || exactes(q) <= reference; };
    int lo = prevu - 1, hi = prevu;
    if (dessous(prevu)) {
        for (int n = 0; lo >= FacteurMin && dessous(lo); ++n) {
            hi = lo;
            lo = hi - (1 << n);
        }
        lo = std::max(lo, FacteurMin - 1);
    } else {
        lo = prevu;
        hi = prevu + 1;
        for (int n = 0; hi <= FacteurMax && !dessous(hi); ++n) {
            lo = hi;
            hi = lo + (1 << n);
        }
        hi = std::min(hi, FacteurMax + 1);
    }
    while (hi - lo > 1) {
        const int milieu = (lo + hi) / 2;
        (dessous(milieu) ? hi : lo) = milieu;
    }
    return rejoue(exactes, hi, reference);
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

// A small picture, quick to encode: the walk measured ahead in several threads.
ResultatQualite rechercheAvance(const Picture &image, bool gris, qint64 reference, QByteArray *jpeg,
                                qint64 tailleMin) {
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
    const ResultatQualite r = recherchequaliteAvance(taille, {}, reference, filsPour(image, gris));
    if (jpeg) {
        const auto it = octets.find(r.facteur);
        *jpeg = it != octets.end() ? it->second : imagerie::encodeJpeg(image, r.facteur, gris);
    }
    return r;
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
    const qint64 pixels = qint64(image.largeur()) * image.hauteur();
    const int pas = int(pixels / PixelsEchantillon);
    if (pas < RapportMin)
        return rechercheAvance(image, gris, reference, jpeg, tailleMin);
    // The picture's DCT made once. Each factor's symbols counted give its size but for the
    // stuffed bytes, about one in 330 of a photo's coded data: with them, a close guess of the
    // size (and the factor's tables, which its file then reuses); counted first on one row of
    // blocks in `pas`, a cheap guess. The files are written at the threshold thus found and the
    // factor below it, then step by step until they close it.
    const imagerie::JpegPrepare prepare(image, gris);
    std::mutex m;
    std::map<int, QByteArray> octets;
    const auto taille = [&](int q) -> qint64 {
        if (q == FacteurMin && tailleMin >= 0)
            return tailleMin;
        QByteArray b = prepare.encode(q);
        const qint64 n = b.size();
        std::lock_guard<std::mutex> l(m);
        octets[q] = std::move(b);
        return n;
    };
    constexpr double Bourrage = 1 + 1.0 / 330;
    const auto fine = [&](int q) {
        return qint64(double(prepare.tailleSansBourrage(q)) * Bourrage);
    };
    const auto estimation = [&](int q) {
        return qint64(double(prepare.tailleSansBourrage(q, pas)) * Bourrage);
    };
    const ResultatQualite r = recherchequaliteFine(taille, fine, estimation, reference);
    if (jpeg) {
        const auto it = octets.find(r.facteur);
        *jpeg = it != octets.end() ? it->second : prepare.encode(r.facteur);
    }
    return r;
}

} // namespace album::scanner
