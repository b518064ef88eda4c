// The program brisomel: binds its edition and shows the start window.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget depart;
    depart.setObjectName(QStringLiteral("DEPART"));
    depart.setWindowTitle(QStringLiteral("brisomel"));
    depart.show();
    if (app.arguments().contains(QStringLiteral("--smoke-test")))
        QTimer::singleShot(200, &app, &QApplication::quit);
    return app.exec();
}
