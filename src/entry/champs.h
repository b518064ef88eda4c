#pragma once
// The window `CHAMPS` ("CHAMPS BASE DE DONNEES"): changes the declared length of a text field
// of table `photos` (or, where the edition has persons, of `personnages`), from the longest
// value stored up to 255 characters.
//
// A change re-creates the field through the work column `coltemp`: add it, copy the field
// into it, drop the field, add it again with the new length, copy the values back, drop
// `coltemp`; then the database is compacted. The six statements run in one transaction on one
// connection, so an interruption leaves the table as it was. A `coltemp` left by an older,
// interrupted change is never simply dropped: when a field it belongs to is missing, the field
// is re-created (255 characters) from it; when the field was being refilled, its empty values
// are completed from it; only then does `coltemp` go (`effcoltemp`).

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace album::entry {

// The fields of a table whose length the window changes, in list order.
QStringList champsmodifiables(const QString &table);

// The greatest character length of a field's values over the table, at least 1.
int longueurmax(dao::Database &db, const QString &table, const QString &champ);

// Re-creates `champ` of `table` as text of `longueur` characters, its values kept, in one
// transaction; throws Erreur (the table then unchanged) on any failure.
void recreerchamp(dao::Database &db, const QString &table, const QString &champ, int longueur);

// Puts back what a left-over `coltemp` of `table` holds (see above), then drops it; nothing
// when there is none. Returns the field restored or completed, empty when none was.
// Failures are logged and leave `coltemp` in place.
QString restaurercoltemp(dao::Database &db, const QString &table);

namespace essai {
// Called after each statement of `recreerchamp` with its number (1 to 6), so that a test can
// interrupt the change there by throwing.
void apresEtape(std::function<void(int)> crochet);
} // namespace essai

class Champs : public Fenetre {
    Q_OBJECT
public:
    Champs();

    QGroupBox *F_table = nullptr;
    QRadioButton *O_photo = nullptr;
    QRadioButton *O_person = nullptr;
    QLabel *E_champ = nullptr;
    QListWidget *L_champ = nullptr;
    QLabel *E_nomchamp = nullptr;
    QLabel *E_champmin = nullptr;
    QScrollBar *A_champ = nullptr;
    QLabel *E_champmax = nullptr;
    QLabel *E_champval = nullptr;
    QLabel *E_info = nullptr;
    QLabel *E_bd = nullptr;
    QPushButton *B_modif = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_fin = nullptr;
    dao::Data D_photos;

    // The texts as the system builds them, lines joined by CR (the labels show them as lines).
    QString texteinfo;

    void O_photo_Click();
    void O_person_Click();
    void L_champ_Click();
    void A_champ_Change();
    void B_modif_Click();
    void B_doc_Click();
    void B_fin_Click();

    void listechamp();
    void affichchamp();
    void champmin(const QString &table, const QString &champ);
    // Returns true when the field was changed.
    bool modifchamp(const QString &table, const QString &champ);
    void effcoltemp(const QString &table);

    // The database file and the table chosen by the option buttons.
    QString cheminbd() const;
    QString tablechoisie() const;
    // Selects a field of the list by its text (its click handling runs).
    void choisirchamp(const QString &champ);

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void liberer();
    void modifPrenom(int longueur);
};

// Registers `CHAMPS` in the window registry for the editions that have it.
void enregistrerFenetreChamps();

} // namespace album::entry
