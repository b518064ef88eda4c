#pragma once
// The software picker `Logiciel` shown beside the wizard during its capture-program step: a
// drive list, a folder list and a list of programs. A file clicked while the wizard is at
// that step becomes the wizard's capture program.

#include "platform/dialogues/fenetre.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace album::start {

class Logiciel : public Fenetre {
    Q_OBJECT
public:
    Logiciel();

    QComboBox *R_lecteur;
    QListWidget *R_repertoire;
    QListWidget *R_fichier;

    // Paths of the folder list and of the file list, as the system writes them ("C:\PROG").
    const QString &cheminRepertoire() const { return repertoire_; }
    const QString &cheminFichier() const { return fichier_; }

    void R_lecteur_Change();
    void R_repertoire_Click(const QString &chemin);
    void R_fichier_Click(const QString &nom);

protected:
    void Form_Load() override;

private:
    void listerRepertoire(const QString &chemin);
    void listerFichiers(const QString &chemin);
    void ajouterDossier(const QString &texte, const QString &cible);
    QString repertoire_;
    QString fichier_;
};

// Starts the capture program `chemin` (a drive path or a host path, as the picker stored it)
// as the file it names: the drive is mapped and each name matched without regard to case on
// the real file system. False when it cannot be started.
bool lancerlogiciel(const QString &chemin);

// Shows the picker against the wizard's right edge, `haut` twips below the wizard's top plus
// the height of its storage-unit label, with the caption `titre`.
void placelogiciel(int haut, const QString &titre);

} // namespace album::start
