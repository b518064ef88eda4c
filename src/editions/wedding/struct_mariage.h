#pragma once
// The wedding edition's structure window: the shared window (album list, binders, welcome
// message button, album deletion, disc size, way out) with the wedding's own welcome message
// ("ALBUM DE MARIAGE": title, wedding place and date, album date, a whole version 1 to 99),
// its new-album defaults, its album tree (`video`, and the two sample binders `mariag01` and
// `mariag02` every new album receives) and its creation steps (the database from
// `donnees\mariage.mdb` with `photos` emptied, the default configuration files, no
// demonstration album).
//
// The creation goes through the shared `creatalbum`: every entry is checked before the unit's
// marker is touched, and a failure once the album is being made removes what this creation
// made and puts the previous marker and album context back.

#include "structure/struct.h"

class QLabel;
class QLineEdit;

namespace album::mariage {

class StructMariage : public structure::Struct {
    Q_OBJECT
public:
    StructMariage();

    QLabel *E_lieumar = nullptr;
    QLineEdit *T_lieumar = nullptr; // wedding place, free text
    QLabel *E_datmar = nullptr;
    QLineEdit *T_datmar = nullptr; // wedding date, free text ("12 juin 2010" is kept as typed)

    void initstruct() override;
    void copieunite(const QString &unite) override;
    // `T_version` lets digits only through ("Seuls chiffres sont acceptés"); the other boxes
    // as the shared window.
    QString refusCaractere(QLineEdit *champ, int code) const override;

protected:
    bool verifierAccueil(QString &date, QString &version, bool &nouvelleUnite) override;
    start::Marqueur marqueurSaisi(const QString &date, const QString &version) override;
    bool verifierUnicite() override;
    void etapesCreation() override;
    void remplirAccueil() override;

private:
    void construireMariage();
    void preparerBase(const QString &base);
};

} // namespace album::mariage
