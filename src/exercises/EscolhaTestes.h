#pragma once
// The choice tests' events: the letter panel of a multiple-choice test steps through its
// alternatives A to E, and a click on the option picture of an exam-style alternative
// chooses it. Neither records anything: the screen's check reads the panels' letters and
// the tests' chosen alternatives when the learner leaves the screen.
class controle;
struct ContextoExercicios;

// teste_Click: the panel's next letter ("E" goes back to "A") and that alternative's
// text in the text box beside it.
void teste_Click(ContextoExercicios& ctx, controle& janela, int Index);
// teste_MouseMove: hides the moving label and shows the up arrow, on any level.
void teste_MouseMove(controle& janela);
// alternativa_GotFocus: the test is the object last focused.
void alternativa_GotFocus(ContextoExercicios& ctx);
// alternativa_MouseMove: hides the moving label and shows the I-beam, on any level.
void alternativa_MouseMove(controle& janela);

// alter_vest_opt_Click: alternative k of the screen's run of exam-style alternatives
// becomes its test's choice (resposta_usu): the test's option pictures are redrawn, the
// chosen one with the test's own picture 2 (or the window's opt2), the others with
// picture 1 (or opt1), and the end of the screen's exercises is checked. A click on the
// alternative already chosen changes nothing. A picture file that cannot be read leaves
// that option's picture as it was.
void alter_vest_opt_Click(ContextoExercicios& ctx, controle& janela, int k);
