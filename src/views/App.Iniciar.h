#pragma once
// The worker process's user interface: application set-up and the message loop.

class QApplication;

// Sets up the application, creates the main window and runs the message loop.
int IniciarAplicacao(QApplication& app);
