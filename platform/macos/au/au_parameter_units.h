#pragma once
// The Audio Unit's parameter units against the editor's normalised values
// (0..1), both ways. The effect component publishes parameters 0-8: amounts
// 0..10, switch positions 0..4 or 0..10, effect bypass (1 = effect out) and
// power (1 = on) as 0 or 1, and the UI size 1.0..2.0.

// The AU value an edit of `fraction` (a control value / 99) sends; NaN for a
// parameter outside 0-8.
float au_value_of_fraction(int parameter, float fraction);

// The normalised value the editor shows for the AU's value. NaN, and a
// parameter outside 0-8, give NaN (the editor ignores it); a position
// outside its switch is held to it.
float au_fraction_of_value(int parameter, float value);
