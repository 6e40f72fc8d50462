/*
 * Starts the program: the style metrics are kept before the Application exists, and the main
 * window is built under outofmemory::run, so a failed start ends in a warning and not a crash.
 */
#include <memory>

#include "app/application.h"
#include "app/formscale.h"
#include "app/mainwindow.h"
#include "app/messagebox.h"
#include "app/outofmemory.h"

int main(int argc, char *argv[])
{
    formscale::keepstylemetrics();
    Application app(argc, argv);
    // Without the memory to start, the tool says so rather than vanishing.
    std::unique_ptr<MainWindow> window;
    if (!outofmemory::run([&] { window = std::make_unique<MainWindow>(); })) {
        messagebox::warning(nullptr, QStringLiteral("Tessary Extractor"),
                            outofmemory::text(QStringLiteral("start Tessary Extractor")));
        // A status of 1 tells the caller that starting failed.
        return 1;
    }
    window->show();
    return app.exec();
}
