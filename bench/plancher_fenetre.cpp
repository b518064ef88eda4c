// The floor of the start-up bench: the least a Qt program does to show a menu. It starts Qt
// (offscreen or the display given), shows one window holding a list of eight entries, and once
// that window has painted prints "menu peint" on stdout and ends, as the programs do under
// ALBUMKIT_MESURE_DEMARRAGE. Not a benchmark itself: bench_demarrage runs it as a process.

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

class FinApresPeinture : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override {
        if (evenement->type() == QEvent::Paint && !vu_) {
            vu_ = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::puts("menu peint");
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    bool vu_ = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.resize(1024, 768);
    auto *menu = new QListWidget(&fenetre);
    for (int i = 1; i <= 8; ++i)
        menu->addItem(QStringLiteral("Fonction %1").arg(i));
    (new QVBoxLayout(&fenetre))->addWidget(menu);
    fenetre.installEventFilter(new FinApresPeinture(&fenetre));
    fenetre.show();
    return app.exec();
}
