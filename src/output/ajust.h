#pragma once
// The printer margin calibration window `AJUST` ("AJUSTEMENT DES MARGES"): prints a square of
// 20 x 20 mm whose nominal left and top margins are 20 mm, takes the margins the user measured
// on the sheet, and turns them into the calibration offsets `deltah` and `deltav` (`calimp`),
// stored in the viewer INI through the start-up layer's writer. Opened by AJUSTER of the
// printing window and of the jacket window.
//
// The printer is forced to A4 portrait while the window is loaded; the orientation and paper
// it had are given back at every unload (QUITTER, the close box, or the unload by another
// window).

#include "platform/dialogues/fenetre.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace album::output {

// The text a measure box must hold: two characters of which the first may be a sign, a point,
// a digit ("05.0", "21.5", "-1.5"), and a value other than 0; the value read with the point.
bool mesurevalide(const QString &texte, double *valeur = nullptr);
// The new offset in twips: the offset the square was printed with plus
// floor((20 - measure) x 56.7).
double nouveldecalage(double imprime, double mesure);

class Ajust : public Fenetre {
    Q_OBJECT
public:
    explicit Ajust(QWidget *parent = nullptr);
    ~Ajust() override;

    QPushButton *B_init = nullptr, *B_doc = nullptr, *B_finajust = nullptr;
    QPushButton *B_imprim = nullptr, *B_correct = nullptr;
    QLineEdit *T_mesureH = nullptr, *T_mesureV = nullptr;
    QLabel *E_margeH = nullptr, *E_margeV = nullptr, *E_message = nullptr;

    // The offsets the last square was printed with.
    double deltahimprime = 0, deltavimprime = 0;
    // The drive line of the viewer INI read at opening without the viewer (empty: none), kept
    // when the file is written again.
    QString lecteurini;

    void B_imprim_Click();
    void T_mesure_Change();
    void B_correct_Click();
    void B_init_Click();
    void B_finajust_Click();
    void B_doc_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void message(const QStringList &lignes);
    void saisie(bool active);
    void forcera4();
    bool ecrireini();
};

void enregistrerFenetreAjust();

} // namespace album::output
