// The scripted burner of the tests (graveur_simule.h).
#include "platform/graveur/graveur_simule.h"

#include "platform/graveur/graveur.h"

namespace album::graveur {

// Answers the drive interface from plain fields and records what was asked, with no hardware or
// thread behind it. The drive being open and a disc being present gate most answers, combined in
// pret(). graver() and effacer() just arm an operation; repeated calls of avancer() then play the
// queued steps, and the call that finds the queue empty applies the result to racineDisque.
bool LecteurSimule::ouvrir() {
    if (!ouvrable)
        return false;
    ++ouvertures;
    ouvert = true;
    return true;
}

void LecteurSimule::fermer(bool ejecter) {
    if (ejecter && ouvert)
        ++ejections;
    ouvert = false;
}

bool LecteurSimule::pret() {
    return ouvert && disquePresent;
}

int LecteurSimule::type() {
    return pret() ? typeDisque : 0;
}

int LecteurSimule::vitesseMax() {
    return ouvert ? vitesseMaxi : 0;
}

// Stores the raw request and settles the speed apart: with the default list, asking for 12 * 1385
// records that value but keeps 8 * 1385.
void LecteurSimule::demanderVitesse(int, int ecriture) {
    vitessesDemandees.push_back(ecriture);
    vitesseCourante = vitesseRetenue(vitesses, ecriture);
}

int LecteurSimule::vitesse() {
    return ouvert ? vitesseCourante : 0;
}

bool LecteurSimule::effacable() {
    return pret() && disqueEffacable;
}

qint64 LecteurSimule::blocsLibres() {
    return pret() ? libres : 0;
}

bool LecteurSimule::ejecter() {
    if (!ouvert || !ejectable)
        return false;
    fermer(true);
    return true;
}

RacineDisque LecteurSimule::racine() {
    if (!pret())
        return {};
    return racineDisque;
}

qint64 LecteurSimule::graver(const CommandeGravure &commande) {
    // A refusal comes before any counter or record changes, so gravures counts accepted burns.
    if (!pret() || refusGravure || operation_ != Operation::Aucune)
        return -1;
    ++gravures;
    derniereCommande = commande;
    racineGravee.clear();
    entrees_.clear();
    if (commande.racine)
        for (const auto &e : commande.racine->enfants) {
            racineGravee << e->nom;
            entrees_.push_back({e->nom, e->dossier});
        }
    volumeGrave = commande.volume;
    blocs_ = tailleImage.value_or(commande.blocsPrepares);
    // With 1000 blocks the plain run reports 500 then 1000 written, followed by 500 then 1000
    // verified.
    if (etapes.empty())
        etapes = {{1, blocs_ / 2, 0, false, false},
                  {1, blocs_, 0, false, false},
                  {9, blocs_, blocs_ / 2, false, false},
                  {9, blocs_, blocs_, false, false}};
    operation_ = Operation::Gravure;
    courant_ = {};
    return blocs_;
}

bool LecteurSimule::effacer(bool rapide) {
    if (!pret() || refusEffacement || !disqueEffacable || operation_ != Operation::Aucune)
        return false;
    ++effacements;
    dernierEffacementRapide = rapide;
    if (etapes.empty())
        etapes = {{2, 0, 0, false, false}, {2, 0, 0, false, false}};
    operation_ = Operation::Effacement;
    courant_ = {};
    return true;
}

Avancement LecteurSimule::avancement() {
    return courant_;
}

Avancement LecteurSimule::avancer() {
    if (operation_ == Operation::Aucune)
        return courant_;
    if (!etapes.empty()) {
        courant_ = etapes.front();
        // A scripted step cannot end the operation; that is left to the branch below, once the
        // queue is empty.
        courant_.fini = false;
        etapes.pop_front();
        return courant_;
    }
    const bool gravure = operation_ == Operation::Gravure;
    const bool echec = gravure ? echecGravure : echecEffacement;
    // On failure racineDisque keeps what it held before the operation.
    if (!echec) {
        if (gravure) {
            racineDisque = {RacineDisque::Etat::Lue, entrees_};
        } else {
            racineDisque = {RacineDisque::Etat::Vierge, {}};
        }
    }
    derniereCommande.racine = nullptr;
    operation_ = Operation::Aucune;
    courant_ = {0, courant_.ecrits, courant_.verifies, true, echec};
    return courant_;
}

// Leaves courant_ alone, so avancement() still gives the last step and no finished report follows.
void LecteurSimule::interrompre() {
    etapes.clear();
    derniereCommande.racine = nullptr;
    operation_ = Operation::Aucune;
}

} // namespace album::graveur
