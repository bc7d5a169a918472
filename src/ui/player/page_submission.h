#pragma once

namespace carvelle::ui {

class TAutoRunForm;

// Checks what the user entered on the page. When everything passes it opens the files of the
// checked agreement objects, accepts and closes the page; otherwise it shows the message of
// the object that did not pass, and closes the page as not accepted once an Edit's retries
// are used up.
void SubmitPage(TAutoRunForm& window);

// While a page is played: an Edit whose text reaches its maximum length hands the focus on,
// so a code of several parts can be typed across several boxes.
void AttachEditAutoAdvance(TAutoRunForm& window);

} // namespace carvelle::ui
