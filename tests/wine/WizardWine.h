#pragma once
// The wizard's manual road through the Windows executable under Wine, a user's clicks and keys
// on each step: "Avançado", the fixture server typed by hand and searched, the shop schema's
// card, the shop's own user type, João Caixa's login, drive C (and the box that offers to
// create the folder), the build, the conclusion closed with "Fechar".
//
//     e2e::ProgramaWine programa(QStringLiteral("windows"), display);
//     PercorrerAssistente(programa, loja->Name(), [&](const QString& passo, const e2e::Janela& janela) {...});

#include "ProgramaWine.h"

// Called once on each step the road stops at, with the wizard's window as the probe saw it
// there; the step's name is a file name ("01-inicial").
using TVisitaPasso = std::function<void(const QString& passo, const e2e::Janela& janela)>;

// From the first window to the program's end; a road that goes astray fails at the step
// where it did.
void PercorrerAssistente(e2e::ProgramaWine& programa, const QString& schema, const TVisitaPasso& visita);

// What a former road left in the prefix: the install folder and the desktop's shortcuts.
void LimparInstalacaoWine();

// The install folder's files, the desktop's shortcuts and the terminal's row on the schema.
void ConferirInstalacaoWine(const QString& schema, qint64 terminaisAntes);
qint64 TerminaisNoSchema(const QString& schema);
