#pragma once
// The worker process's user interface: application set-up and the message loop.

class QApplication;

// Installs the windows that core code shows through hooks (message boxes, the refusal of an
// old Windows, the connection-loss dialog).
void InstalarJanelas();

// Sets up the application, creates the main window and runs the message loop until the main
// window closes. A refused Windows version ends at once, after its refusal dialog.
int IniciarAplicacao(QApplication& app);
