/*
 * Defines the About window's captions as wide string arrays, which its layout code hands to
 * labels. Several texts were fitted to fixed label boxes, so their line breaks and blank lines
 * decide where things land on the pages.
 */
#include "windows/about_texts.h"

namespace vadrel::windows::about_texts {

const wchar_t kSlogan[] = L"\"Tu USB, sano y salvo\"";

const wchar_t kDedication[] = L"Para quienes creyeron perder sus fotos.";

// Shown in the credits label's fixed 239 x 31 box, which scales its font to the text; adding a
// line shrinks the font instead of overflowing.
const wchar_t kCredits[] =
    L"Hecho por Vadrel, de 2009 a 2014,\r\n"
    L"con paciencia y café en Arequipa, Perú.";

const wchar_t kVersion[] = L"Versión 8.5    (Creado en 23/12/2014)";

const wchar_t kContact[] = L"Contacto:";

const wchar_t kQuotation[] =
    L"\"Lo que se esconde no se pierde:\r\n"
    L"sólo espera a que alguien lo busque\r\n"
    L"con calma y sin borrar nada.\"\r\n"
    L"\r\n"
    L"Cuaderno de notas de Vadrel, pág. 12";

// Drawn in a 249 x 255 label at 14 to 15 pixels a line. Its 17 lines take 238 to 255 pixels, so
// one more line can spill out of the box.
const wchar_t kHelp[] =
    L"USB Vadrel es una solución eficaz ante los\r\n"
    L"problemas que los virus ocasionan a las \r\n"
    L"memorias USB, tales como:\r\n"
    L"\r\n"
    L"- Crean Carpeta RECYCLER\r\n"
    L"- Crean Accesos directos Malignos\r\n"
    L"- Ocultan los archivos y carpetas\r\n"
    L"- Insertan virus en la Raiz del USB\r\n"
    L"\r\n"
    L"Sólo elije tu USB, dalé aplicar y Listo...\r\n"
    L"\r\n"
    L"Es totalmente compatible con:\r\n"
    L"Memorias USB, IPOD, MP3, Card READER, MP4,\r\n"
    L"Disco Duro USBs y más... \r\n"
    L"\r\n"
    L"Y corre perfectamente en:\r\n"
    L"WinXP, Vista,  7 , 8 y 9  (Si sale)...";

const wchar_t kNote[] =
    L"NOTA: Aunque el programa es Funcional\r\n"
    L"             Usarlo bajo su responsabilidad.";

const wchar_t kFreeware[] =
    L"Este Programa es Freeware.\r\n"
    L"Y puedes compartirlo.... con quien más gustes.";

// The runs of empty lines reserve room for controls placed over this label. With 14-pixel lines
// from y 16, line index 9 starts at 142, inside the three blanks after the mail prompt, where the
// mail field sits at y 144. The four blanks after the web prompt hold the web address at y 208 in
// the same way.
const wchar_t kThanks[] =
    L"Un Agradecimiento especial a los testeadores:\r\n"
    L"   - Rosa Quispe Mamani\r\n"
    L"   - Julio Huamán Torres\r\n"
    L"\r\n"
    L"Si deseas ser un testeador y que tu nombre \r\n"
    L"aparezca en los créditos ó cualquier consulta, \r\n"
    L"recomendación o pregunta favor de comunicarlo\r\n"
    L"en el correo:\r\n"
    L"\r\n"
    L"\r\n"
    L"\r\n"
    L"O bien en la Web:\r\n"
    L"\r\n"
    L"\r\n"
    L"\r\n"
    L"\r\n"
    L"Saludos";

// Shown centred in a fixed 258 x 90 box; its six lines at 14 to 15 pixels take 84 to 90 pixels,
// filling the box.
const wchar_t kDonation[] =
    L"Gracias por usar mi Software, trato de hacerlo \r\n"
    L"lo más práctico posible para usted, esto conlleva \r\n"
    L"una dedicación y tiempo necesario...\r\n"
    L"Si en algún momento te resulto útil mi \r\n"
    L"aplicación puedes darnos una mano con una\r\n"
    L"pequeña donación... Gracias.";

}  // namespace vadrel::windows::about_texts
