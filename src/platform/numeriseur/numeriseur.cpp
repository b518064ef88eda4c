#include "platform/numeriseur/numeriseur.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/numeriseur/numeriseur_boites.h"
#include "platform/numeriseur/numeriseur_sane.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>

Q_LOGGING_CATEGORY(lcNumeriseur, ALBUM_CATEGORY ".numeriseur")

namespace album::numeriseur {

namespace {

// Process-wide state of the layer, touched on the GUI thread only.
struct Etat {
    QString dossier;            // where numeriseur.ini lives; empty: the current folder
    QString source;             // device chosen by the chooser in this run
    bool sourceAnnulee = false; // the last chooser was cancelled: the acquisition is too
    bool occupe = false;        // an operation is running (its local loop may let a click in)
    std::chrono::milliseconds silence = DelaiSilenceDefaut; // see fixerDelaiSilence
};

Etat &etat() {
    static Etat e;
    return e;
}

// Marks the layer busy for one operation, so that a click let in by the local event loop
// cannot start a second one on the same device.
class Occupation {
public:
    Occupation() : libre_(!etat().occupe) { etat().occupe = true; }
    ~Occupation() {
        if (libre_)
            etat().occupe = false;
    }
    bool libre() const { return libre_; }

private:
    bool libre_;
};

// The worker thread of one operation and the SANE objects it owns. Every SANE call runs on
// it; the GUI thread waits in a local event loop, so its windows keep painting. The thread
// closes the device and leaves SANE when the operation ends, whatever the road.
class Fil {
public:
    Fil() {
        thread_.setObjectName(QStringLiteral("numeriseur"));
        contexte_.moveToThread(&thread_);
        thread_.start();
    }
    ~Fil() {
        QMetaObject::invokeMethod(
            &contexte_,
            [this] {
                appareil.reset();
                session.reset();
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    Fil(const Fil &) = delete;
    Fil &operator=(const Fil &) = delete;

    // Runs `f` on the worker and waits for its answer, letting events run meanwhile.
    template <class F> auto executer(F f) -> decltype(f()) {
        std::optional<decltype(f())> r;
        std::exception_ptr e;
        bool fini = false;
        QEventLoop boucle;
        QMetaObject::invokeMethod(
            &contexte_,
            [&] {
                try {
                    r.emplace(f());
                } catch (...) {
                    e = std::current_exception();
                }
                QMetaObject::invokeMethod(
                    &boucle,
                    [&] {
                        fini = true;
                        boucle.quit();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        while (!fini)
            boucle.exec();
        if (e)
            std::rethrow_exception(e);
        return std::move(*r);
    }

    std::unique_ptr<sane::Session> session;
    std::unique_ptr<sane::Appareil> appareil;

private:
    QThread thread_;
    QObject contexte_;
};

void avertir(const QString &texte) {
    MsgBox(texte, vbExclamation, TitreMessage);
}

void echec(const QString &raison) {
    avertir(QStringLiteral("La numérisation a échoué :\r%1").arg(raison));
}

// The devices, the one remembered first.
std::vector<sane::Peripherique> ordonner(std::vector<sane::Peripherique> liste,
                                         const QString &dernier) {
    std::stable_partition(liste.begin(), liste.end(),
                          [&](const sane::Peripherique &p) { return p.nom == dernier; });
    return liste;
}

// The settings box's lists for a device and what it proposes.
struct Proposition {
    QStringList modes;       // shown: "Couleur", "Gris"
    QStringList modesSane;   // the device's names for them
    QStringList resolutions; // shown: "300 ppp"
    std::vector<int> valeurs;
    int mode = 0;
    int resolution = 0;
};

Proposition proposer(const sane::Capacites &c, const Memoire &m) {
    Proposition p;
    const QString couleur = modeCouleur(c.modes), gris = modeGris(c.modes);
    if (!couleur.isEmpty() || c.modes.isEmpty()) {
        p.modes << QStringLiteral("Couleur");
        p.modesSane << couleur;
    }
    if (!gris.isEmpty()) {
        p.modes << QStringLiteral("Gris");
        p.modesSane << gris;
    }
    if (p.modes.isEmpty()) { // only modes of its own (line art...): the one set now
        p.modes << c.mode;
        p.modesSane << c.mode;
    }
    p.mode = std::max(0, int(p.modes.indexOf(m.mode)));
    p.valeurs = c.resolutions;
    if (p.valeurs.empty())
        p.valeurs.push_back(0);
    for (int v : p.valeurs)
        p.resolutions << (v > 0 ? QStringLiteral("%1 ppp").arg(v) : QStringLiteral("normale"));
    // The resolution used last, else 300 (a photograph's usual), else the device's own.
    for (int voulue : {m.resolution, 300, c.resolution}) {
        const auto it = std::find(p.valeurs.begin(), p.valeurs.end(), voulue);
        if (voulue > 0 && it != p.valeurs.end()) {
            p.resolution = int(it - p.valeurs.begin());
            break;
        }
    }
    return p;
}

int pourcentage(qint64 lus, qint64 attendus) {
    return attendus > 0 ? int(std::min<qint64>(100, lus * 100 / attendus)) : -1;
}

// The frames of a scan, read on the worker while the progress box is open.
int lire(Fil &fil, QWidget *fenetre, std::vector<Trame> &trames) {
    BoiteProgression boite(fenetre);
    sane::Appareil *appareil = fil.appareil.get();
    QObject::connect(&boite, &BoiteProgression::annuler, [appareil] { appareil->annuler(); });
    boite.montrer(0);
    std::atomic<int> dernier = 0;
    const auto rapport = [&](qint64 lus, qint64 attendus) {
        const int p = pourcentage(lus, attendus);
        if (dernier.exchange(p) == p)
            return;
        QMetaObject::invokeMethod(
            &boite, [&boite, p] { boite.montrer(p); }, Qt::QueuedConnection);
    };
    const auto silence = etat().silence;
    return fil.executer([&] { return appareil->numeriser(rapport, trames, silence); });
}

// Opens the device on the worker: Bon, or the status that prevented it.
int ouvrir(Fil &fil, const QString &nom) {
    return fil.executer([&] {
        fil.session = std::make_unique<sane::Session>();
        if (fil.session->statut() != int(Statut::Bon))
            return fil.session->statut();
        int statut = 0;
        fil.appareil = sane::Appareil::ouvrir(nom, statut);
        return statut;
    });
}

Acquisition acquerirSur(const QString &nom, QWidget *fenetre) {
    Fil fil;
    if (const int s = ouvrir(fil, nom); s != int(Statut::Bon)) {
        echec(s == int(Statut::Invalide)
                  ? QStringLiteral("Le scanner %1 n'est pas disponible.").arg(nom)
                  : raisonEchec(s));
        return {TwainEchec, {}};
    }
    const sane::Capacites c = fil.executer([&] { return fil.appareil->capacites(); });
    Memoire m = lireMemoire();
    const Proposition p = proposer(c, m);
    const std::vector<int> r =
        demanderReglages(fenetre, p.modes, p.mode, p.resolutions, p.resolution);
    if (r.size() != 2)
        return {TwainAnnule, {}};
    const sane::Reglage reglage{p.modesSane[r[0]], p.valeurs[std::size_t(r[1])]};
    if (const int s = fil.executer([&] { return fil.appareil->regler(reglage); });
        s != int(Statut::Bon)) {
        echec(raisonEchec(s));
        return {TwainEchec, {}};
    }
    m.appareil = nom;
    m.mode = p.modes[r[0]];
    m.resolution = reglage.resolution;
    ecrireMemoire(m);

    std::vector<Trame> trames;
    const int s = lire(fil, fenetre, trames);
    if (codeTwain(s) != TwainReussi) {
        if (codeTwain(s) == TwainEchec)
            echec(raisonEchec(s));
        return {codeTwain(s), {}};
    }
    try {
        return {TwainReussi, assembler(trames)};
    } catch (const Erreur &e) {
        qCWarning(lcNumeriseur) << e.detail();
        echec(QStringLiteral("L'image reçue du scanner est illisible."));
        return {TwainEchec, {}};
    }
}

} // namespace

void fixerDossier(const QString &dossier) {
    etat().dossier = dossier;
}

QString cheminMemoire() {
    const QString nom = QString::fromLatin1(FichierMemoire);
    return etat().dossier.isEmpty() ? nom : fichiers::joindre(etat().dossier, nom);
}

Memoire lireMemoire() {
    Memoire m;
    try {
        if (!fichiers::existeFichier(cheminMemoire()))
            return m;
        const QStringList l = fichiers::lireLignes(cheminMemoire());
        m.appareil = l.value(3).trimmed();
        m.mode = l.value(6).trimmed();
        m.resolution = l.value(9).trimmed().toInt();
    } catch (const Erreur &e) {
        qCWarning(lcNumeriseur) << "lecture" << cheminMemoire() << e.description();
    }
    return m;
}

void ecrireMemoire(const Memoire &m) {
    try {
        fichiers::ecrireLignes(cheminMemoire(), {QStringLiteral("Scanner"),
                                                 {},
                                                 QStringLiteral("[appareil]"),
                                                 m.appareil,
                                                 {},
                                                 QStringLiteral("[mode]"),
                                                 m.mode,
                                                 {},
                                                 QStringLiteral("[resolution]"),
                                                 QString::number(m.resolution)});
    } catch (const Erreur &e) {
        qCWarning(lcNumeriseur) << "écriture" << cheminMemoire() << e.description();
    }
}

QString ligneAppareil(const QString &fabricant, const QString &modele, const QString &nom) {
    const QString titre = QStringList({fabricant, modele}).join(QLatin1Char(' ')).trimmed();
    return titre.isEmpty() ? nom : QStringLiteral("%1 (%2)").arg(titre, nom);
}

int choisirSource(QWidget *fenetre) {
    const Occupation occupation;
    if (!occupation.libre())
        return TwainAnnule;
    etat().sourceAnnulee = true;
    std::vector<sane::Peripherique> liste;
    int statut = 0;
    {
        Fil fil;
        liste = fil.executer([&] {
            fil.session = std::make_unique<sane::Session>();
            return fil.session->peripheriques(statut);
        });
    }
    if (statut == int(Statut::BibliothequeAbsente)) {
        avertir(raisonEchec(statut));
        return TwainAnnule;
    }
    if (liste.empty()) {
        avertir(QStringLiteral("Aucun scanner trouvé"));
        return TwainAnnule;
    }
    liste = ordonner(std::move(liste), lireMemoire().appareil);
    QStringList lignes;
    for (const sane::Peripherique &p : liste)
        lignes << ligneAppareil(p.fabricant, p.modele, p.nom);
    const int i = choisirAppareil(fenetre, lignes);
    if (i < 0)
        return TwainAnnule;
    etat().source = liste[std::size_t(i)].nom;
    etat().sourceAnnulee = false;
    Memoire m = lireMemoire();
    m.appareil = etat().source;
    ecrireMemoire(m);
    return TwainReussi;
}

Acquisition acquerir(QWidget *fenetre) {
    if (etat().occupe)
        return {TwainAnnule, {}};
    if (etat().sourceAnnulee) {
        etat().sourceAnnulee = false;
        return {TwainAnnule, {}};
    }
    QString nom = etat().source.isEmpty() ? lireMemoire().appareil : etat().source;
    if (nom.isEmpty()) {
        if (choisirSource(fenetre) != TwainReussi) {
            etat().sourceAnnulee = false;
            return {TwainAnnule, {}};
        }
        nom = etat().source;
    }
    const Occupation occupation;
    return acquerirSur(nom, fenetre);
}

void fixerDelaiSilence(std::chrono::milliseconds delai) {
    etat().silence = delai;
}

void reinitialiser() {
    const QString dossier = etat().dossier;
    const auto silence = etat().silence;
    etat() = Etat();
    etat().dossier = dossier;
    etat().silence = silence;
}

} // namespace album::numeriseur
