#pragma once
// The counts of an exam-style screen that a link leaves once its check counted them, in a
// lesson that keeps counts only. Like the answers of a screen a link leaves unchecked,
// they are held: the next road that records adds them, once, and a return to the screen
// drops them, so that his answers there count by what they show when the screen is next
// counted, as the answer rows keep the answer he last gave before they are written.
struct ContextoNavegacao;
struct RespostasSalvas;

// Takes out of the totals what the shown screen's last check counted and holds it in `s`,
// with the screen's counts as they stood before that check (its own drop and link errors
// among them). Nothing outside an exam-style lesson that keeps counts only, or when no
// check of this screen is pending.
void retemContagemVerificada(ContextoNavegacao& c, RespostasSalvas& s);
