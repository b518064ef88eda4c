#pragma once
// The three boxes of the scanner layer: the chooser, the settings box and the progress box.
// In tests (dialogues::script() active) nothing is shown: the chooser and the settings box
// are answered by the script's `choix`, the progress box follows its `progression`.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;

namespace album::numeriseur {

inline const QString TitreChoix = QStringLiteral("CHOIX DU SCANNER");
inline const QString TitreReglages = QStringLiteral("REGLAGES DU SCANNER");
inline const QString TitreProgression = QStringLiteral("NUMERISATION");
inline const QString TitreMessage = QStringLiteral("SCANNER");

// The chooser: one line per device, the first selected. Answers the line chosen, -1 when
// cancelled.
int choisirAppareil(QWidget *parent, const QStringList &lignes);

// The settings box: mode and resolution lists with the entries proposed. Answers the index
// chosen in each list, or an empty vector when cancelled.
std::vector<int> demanderReglages(QWidget *parent, const QStringList &modes, int mode,
                                  const QStringList &resolutions, int resolution);

// The progress box, open for its object's life: "ANNULER" (or closing the box) emits
// `annuler` once. `montrer` takes a percentage, -1 when the length is unknown.
class BoiteProgression : public QObject {
    Q_OBJECT
public:
    explicit BoiteProgression(QWidget *parent);
    ~BoiteProgression() override;
    void montrer(int pourcent);
    // The dialog shown in the program (null in tests).
    QDialog *dialogue() const { return dialogue_.get(); }

signals:
    void annuler();

private:
    void presser();

    std::unique_ptr<QDialog> dialogue_;
    QProgressBar *barre_ = nullptr;
    QLabel *etat_ = nullptr;
    int valeur_ = -2;
    bool annule_ = false;
};

// The dialogs as they are shown, for a look at them (tests build them without showing).
std::unique_ptr<QDialog> construireChoix(QWidget *parent, const QStringList &lignes);
std::unique_ptr<QDialog> construireReglages(QWidget *parent, const QStringList &modes, int mode,
                                            const QStringList &resolutions, int resolution);

} // namespace album::numeriseur
