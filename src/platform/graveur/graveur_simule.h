#pragma once
// A burner whose answers a test writes, for the windows' tests: the disc's type, the speeds
// the drive settles on, a blank, used or unreadable disc, erasing, failures on demand, the
// free blocks, a name with a drive letter. It runs the same interface as a libburn drive
// (graveur_lecteur.h) and records what the control asked of it.
//
//     auto dvd = std::make_shared<graveur::LecteurSimule>();
//     dvd->nomAffiche = graveur::nomGraveur("/dev/sr1", 'E', "HL-DT-ST", "DVDRAM", "1.00");
//     dvd->vitesses = {4 * 1385, 8 * 1385, 16 * 1385};
//     dvd->racineDisque = {graveur::RacineDisque::Etat::Lue, {{"Famille", true}}};
//     graveur::Graveur::fabriqueLecteurs = [=] { return graveur::Lecteurs{dvd}; };
//
// A burn or an erase goes through `etapes` one per tick of the control's timer (when the test
// gave none, a plain run), then ends with `echecGravure` / `echecEffacement`. A good burn
// leaves the image's top entries as the disc's root; a good erase leaves a blank disc.

#include "platform/graveur/graveur_lecteur.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace album::graveur {

class LecteurSimule : public Lecteur {
public:
    // --- The drive and its disc, as the test sets them.
    QString nomAffiche = QStringLiteral("/dev/sr9,-: SIMUL GRAVEUR 1.00");
    bool ouvrable = true;
    bool disquePresent = true;
    int typeDisque = 8;                                       // DiscIs (8: DVD+RW)
    int vitesseMaxi = 16 * 1385;                              // MaxWriteSpeed, KB/s
    std::vector<int> vitesses{4 * 1385, 8 * 1385, 16 * 1385}; // what requests settle on
    bool disqueEffacable = true;
    qint64 libres = 2295104; // FreeBlocksOnDisc
    RacineDisque racineDisque{RacineDisque::Etat::Vierge, {}};
    bool ejectable = true;

    // --- The next burn or erase.
    bool refusGravure = false; // Burn cannot start
    bool echecGravure = false; // the burn ends Failed
    bool refusEffacement = false;
    bool echecEffacement = false;
    std::optional<qint64> tailleImage; // blocks the burn reports (ImageSize); else Prepare's
    std::deque<Avancement> etapes;     // one per tick; `fini` is set by the end itself

    // --- What the control did.
    int ouvertures = 0;
    int ejections = 0;
    bool ouvert = false;
    std::vector<int> vitessesDemandees; // write speeds asked, in order
    int vitesseCourante = 0;            // speed settled on at the last request
    int gravures = 0;
    int effacements = 0;
    bool dernierEffacementRapide = false;
    CommandeGravure derniereCommande; // `racine` is valid only during the burn
    QStringList racineGravee;         // top entries of the last image burned
    QString volumeGrave;

    QString nom() const override { return nomAffiche; }
    bool ouvrir() override;
    void fermer(bool ejecter) override;
    bool pret() override;
    int type() override;
    int vitesseMax() override;
    void demanderVitesse(int lecture, int ecriture) override;
    int vitesse() override;
    bool effacable() override;
    qint64 blocsLibres() override;
    bool ejecter() override;
    RacineDisque racine() override;
    qint64 graver(const CommandeGravure &commande) override;
    bool effacer(bool rapide) override;
    Avancement avancement() override;
    Avancement avancer() override;
    void interrompre() override;

private:
    enum class Operation { Aucune, Gravure, Effacement };
    Operation operation_ = Operation::Aucune;
    Avancement courant_;
    qint64 blocs_ = 0;
    std::vector<RacineDisque::Entree> entrees_; // the root the burn leaves
};

} // namespace album::graveur
