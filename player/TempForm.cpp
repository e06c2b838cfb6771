/*
 * Registers the parking window with a plain form's property table, adding none of its own.
 */
#include "player/TempForm.h"

const TPropTable& TTempForm::StaticProps() { return TForm::StaticProps(); }
