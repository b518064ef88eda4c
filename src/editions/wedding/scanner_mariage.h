#pragma once
// The wedding photo manager `SCANNER` ("ACQUISITION PHOTOS"): the shared scanner window with a
// function list (`L_fonction`: "SCANNER", "OUVRIR", "RETOUCHER", "SUPPRIMER") in place of a
// photo-entry window. It records a scanned or opened picture by itself (photo, BMP thumbnail,
// row of `photos` with `taillemem`, copies on C:), shows its information box, and compacts the
// album database when it closes. The function chosen is kept in `liaisons.modeacquis` under the
// shared window's mode names ("scanner", "ouvrir", "retouche", "supprimer"), so the shared
// roads behave as the function asks.

#include "scanner/scanner.h"

class QListWidget;

namespace album::mariage {

class ScannerMariage : public scanner::Scanner {
    Q_OBJECT
public:
    explicit ScannerMariage(QWidget *parent = nullptr);

    QListWidget *L_fonction = nullptr;

    // The selected text of `L_fonction`; empty when no function is chosen.
    QString fonction() const;
    void L_fonction_Click();
    void B_okenreg_Click() override;
    void L_repertoire_Click() override;
    void L_fichret_MouseUp() override;
    void B_annulouvfich_Click() override;
    // "ENREGISTRER" of a retouch, "SUPPRIMER" of a deletion.
    void B_enregret_Click() override;
    void B_annulreglagetot_Click() override;
    void B_redeye_Click() override;
    // Reads the marker of the album shown by the menu and opens its database; false (after a
    // box) when that album is not on its unit or its database cannot be opened.
    bool initscanner();
    // Whether the context's album (or, without one, an album on a fixed drive) has its marker
    // on its unit.
    bool albumpresent();
    void infoimage();
    void dimensionecran() override;
    void dimenreg() override;
    // Records the picture as a new photo ("SCANNER", "OUVRIR"), or writes a retouched photo
    // back ("RETOUCHER"); false when nothing was recorded.
    bool enregistrement() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    void dispatcher() override {}
    void ecrireconfiguration() override;
    QString fenetreretour() const override;
    void scanannule() override;
    void nomfichierabsent() override;
    void apreschoix() override;
    QString champmemoire() const override;
    QString extensionminiature() const override;
    void ecrireminiature(const Picture &photo, const QString &chemin) override;

private:
    // A photo of the album is chosen in the photo list ("RETOUCHER", "SUPPRIMER").
    static bool choixphoto();
    bool enregistrernouvelle();
    // The photo chosen for "SUPPRIMER" shown; a photo that cannot be read is told, and can
    // still be deleted.
    void chargersuppression();
    void retouche();
    void suppression();
    // The binder's folders removed after its last photo; `encours` names the one being
    // removed when a failure passes on.
    void suprep(const QString &classeur, QString &encours);
    // c:\<album>1 when it is the reduced copy of the disc photos (it holds no `donnees`: a
    // folder that does is another album or a backup, and is left alone); empty otherwise.
    static QString copiedisque();
    // The album date made today and the marker rewritten; a failure is told.
    void dater();
    // The album database compacted in place; a copy on C: with the backup.
    void compacterbase();
    void fermer();
    // The album's database was opened at load: only then is it compacted at closing.
    bool baseouverte_ = false;
};

// Registers the photo manager as "SCANNER" for the wedding program.
void enregistrerScanner();

} // namespace album::mariage
