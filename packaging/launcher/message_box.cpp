// The launcher's error, shown in a window: started from a desktop menu, nobody reads its stderr.
// Usage: tessora-message TEXT
#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    const QString text = QString::fromUtf8(argv[1]);
    QApplication application(argc, argv);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tessora kann nicht starten"), text, QMessageBox::Ok);
    box.exec();
    return 0;
}
