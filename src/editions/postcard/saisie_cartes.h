#pragma once
// The photo-entry window of the postcard edition: each card is classified by country, place
// and detail, with a year that may be unknown (the year bar at its minimum, the first year).
// It is the shared window `entry::Saisie` without the persons, event and type lists, the
// "Capturer" option and the "PERSONN" button, with the lists `L_pays` (in the persons' column)
// and `L_detail` (in the events' column), and its own versions of the procedures that differ.

#include "entry/saisie.h"

#include <QColor>
#include <optional>

namespace album::entry {
class ComboSimple;
}

namespace album::cartes {

class SaisieCartes : public entry::Saisie {
    Q_OBJECT
public:
    explicit SaisieCartes(QWidget *parent = nullptr);

    // --- Controls of the edition ------------------------------------------------------------
    QLabel *E_pays = nullptr;
    entry::ComboSimple *L_pays = nullptr;
    QLabel *E_detail = nullptr;
    entry::ComboSimple *L_detail = nullptr;

    // --- Window-level values ----------------------------------------------------------------
    QString paysmemo, detailmemo;
    bool nouveaupays = false;
    bool nouveaudetail = false;

    // --- Events and procedures of the edition -----------------------------------------------
    // The typed character code through the name key filter (a forbidden character becomes a
    // blank); what is typed or pasted in the lists' edit lines goes through the same filter.
    void L_pays_KeyPress(int &KeyAscii);
    void L_detail_KeyPress(int &KeyAscii);
    // Refill the country and detail lists with the distinct values of table `photos`.
    void listepays();
    void listedetail();
    // Clears the classification before a row is shown: no line selected in the three lists,
    // the year bar at its minimum, the year label empty.
    void effac();

    // The year label: "année inconnue" at the minimum, else the year.
    void A_annee_Change() override;
    void charglistes() override;
    void effpers() override;
    void bdphoto() override;
    void erreursaisie() override;
    void affichgrille() override;
    void imagecapture() override;
    void retourscanner() override;

protected:
    void effacesaisie() override;
    bool choixpersonnes() override;
    void memoriser() override;
    void restituer() override;
    void notenouveaux(dao::Recordset &rs) override;
    void rechargenouveaux() override;
    void ecrirechamps(dao::Recordset &rs) override;
    void proposermemo() override;
    void colonnesgrille() override;
    void aucuneselection() override;
    void disposition() override;
    const QWidget *dessuscadre() const override;

private:
    void ajusterannee();
    void colorerannee(bool inconnue, const QColor &fond, const QColor &texte);
    // A card's known year that the bar cannot show (the first year was raised above it since,
    // or the year is to come): shown and recorded as it is until the user moves the bar.
    std::optional<int> anneegardee;
    void garderannee(int annee);
    void montrerannee();
    bool anneeinconnue() const;
};

// Registers the edition's windows in place of the shared ones: `SAISIE` is SaisieCartes.
void enregistrerFenetres();

} // namespace album::cartes
