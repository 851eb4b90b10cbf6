<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>Linfuse e-mail lines, trim leading spaces and tabs</source>
        <translation>Linfuse fügt Mail-Zeilen zusammen und entfernt Leerzeichen und Tabulatoren am Zeilenanfang</translation>
    </message>
    <message>
        <source>For %1 %2 (Qt %3)</source>
        <translation>Für %1 %2 (Qt %3)</translation>
    </message>
    <message>
        <source>About </source>
        <translation>Über </translation>
    </message>
    <message>
        <source>Get updates at </source>
        <translation>Neue Versionen unter </translation>
    </message>
</context>
<context>
    <name>ClipboardJob</name>
    <message>
        <source>linfuse: xclip is not installed: the result outlives linfuse only where a clipboard manager keeps it</source>
        <translation>linfuse: xclip ist nicht installiert: Das Ergebnis bleibt nach dem Ende von linfuse nur erhalten, wo ein Zwischenablage-Manager es aufbewahrt</translation>
    </message>
    <message>
        <source>%1 line in</source>
        <translation>Eingabe: %L1 Zeile</translation>
    </message>
    <message>
        <source>%1 lines in</source>
        <translation>Eingabe: %L1 Zeilen</translation>
    </message>
    <message>
        <source>%1 line out</source>
        <translation>Ausgabe: %L1 Zeile</translation>
    </message>
    <message>
        <source>%1 lines out</source>
        <translation>Ausgabe: %L1 Zeilen</translation>
    </message>
    <message>
        <source>Settings Error</source>
        <translation>Fehler in den Einstellungen</translation>
    </message>
    <message>
        <source>linfuse --convert-clipboard needs wl-clipboard on Wayland (wl-paste and wl-copy): install the package wl-clipboard</source>
        <translation>linfuse --convert-clipboard braucht unter Wayland wl-clipboard (wl-paste und wl-copy): Installieren Sie das Paket wl-clipboard</translation>
    </message>
    <message>
        <source>The clipboard holds no text</source>
        <translation>Die Zwischenablage enthält keinen Text</translation>
    </message>
    <message>
        <source>The clipboard did not take the result</source>
        <translation>Die Zwischenablage hat das Ergebnis nicht übernommen</translation>
    </message>
    <message>
        <source>linfuse: no desktop notification (%1)</source>
        <translation>linfuse: keine Desktop-Benachrichtigung (%1)</translation>
    </message>
</context>
<context>
    <name>HelpBook</name>
    <message>
        <source> Help</source>
        <translation> Hilfe</translation>
    </message>
    <message>
        <source>&lt;h2&gt;No help here&lt;/h2&gt;&lt;p&gt;Help topic %1 is not in the help book: the page &lt;tt&gt;%2&lt;/tt&gt; is missing.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Keine Hilfe&lt;/h2&gt;&lt;p&gt;Das Hilfethema %1 fehlt im Hilfebuch: die Seite &lt;tt&gt;%2&lt;/tt&gt; ist nicht da.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Lifecycle</name>
    <message>
        <source> - Unload Error</source>
        <translation> - Fehler beim Schließen</translation>
    </message>
    <message>
        <source>Exit Error</source>
        <translation>Fehler beim Beenden</translation>
    </message>
    <message>
        <source>Paste Buffer</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source> - Form_Load Error</source>
        <translation> - Fehler beim Laden des Fensters</translation>
    </message>
    <message>
        <source>Start-up Error</source>
        <translation>Fehler beim Start</translation>
    </message>
    <message>
        <source> - Error Inputting </source>
        <translation> - Fehler beim Einlesen von </translation>
    </message>
    <message>
        <source>Input Error</source>
        <translation>Eingabefehler</translation>
    </message>
</context>
<context>
    <name>Notifications</name>
    <message>
        <source>no session bus: </source>
        <translation>kein Sitzungsbus: </translation>
    </message>
</context>
<context>
    <name>frmLinfuse</name>
    <message>
        <source>The result, %1 lines and %2 characters, is longer than this pane shows (%3 characters). It is on the clipboard, and Output File and Append write it whole.</source>
        <translation>Das Ergebnis, %1 Zeilen und %2 Zeichen, ist länger, als dieses Fenster zeigt (%3 Zeichen). Es liegt in der Zwischenablage, und Datei aus und Anhängen schreiben es vollständig.</translation>
    </message>
    <message>
        <source>Input File</source>
        <translation>Datei ein</translation>
    </message>
    <message>
        <source>Read text from a File into the upper input window</source>
        <translation>Text aus einer Datei in das obere Eingabefenster lesen</translation>
    </message>
    <message>
        <source>Number of input lines</source>
        <translation>Anzahl der Eingabezeilen</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Nuber of output lines</source>
        <translation>Anzahl der Ausgabezeilen</translation>
    </message>
    <message>
        <source>Paste In</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Transfer text from the Windows Paste Buffer into the upper input window</source>
        <translation>Text aus der Zwischenablage in das obere Eingabefenster übernehmen</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Datei aus</translation>
    </message>
    <message>
        <source>Write text from the lower output window into a File</source>
        <translation>Text aus dem unteren Ausgabefenster in eine Datei schreiben</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Los</translation>
    </message>
    <message>
        <source>Use the selected options to translate text from the upper input window to the lower output window</source>
        <translation>Text mit den gewählten Optionen aus dem oberen Eingabefenster in das untere Ausgabefenster umwandeln</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>How to use Linfuse</source>
        <translation>Wie Linfuse benutzt wird</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Copy text from the lower output window into the Windows Paste Buffer, save all options, and exit the program</source>
        <translation>Text aus dem unteren Ausgabefenster in die Zwischenablage kopieren, alle Optionen speichern und das Programm beenden</translation>
    </message>
    <message>
        <source>Trim Leading</source>
        <translation>Vorn kürzen</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leerz.</translation>
    </message>
    <message>
        <source>Trim off leading spaces</source>
        <translation>Leerzeichen am Zeilenanfang entfernen</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Trim off leading tabs</source>
        <translation>Tabulatoren am Zeilenanfang entfernen</translation>
    </message>
    <message>
        <source>char</source>
        <translation>Zch.</translation>
    </message>
    <message>
        <source>Trim off this leading char</source>
        <translation>Dieses Zeichen am Zeilenanfang entfernen</translation>
    </message>
    <message>
        <source>The leading char to trim</source>
        <translation>Das Zeichen, das am Zeilenanfang entfernt wird</translation>
    </message>
    <message>
        <source>Linfuse Returns</source>
        <translation>Zeilenumbrüche</translation>
    </message>
    <message>
        <source>no linfuse</source>
        <translation>alle lassen</translation>
    </message>
    <message>
        <source>Keep all line-returns</source>
        <translation>Alle Zeilenumbrüche behalten</translation>
    </message>
    <message>
        <source>No CR</source>
        <translation>Kein CR</translation>
    </message>
    <message>
        <source>Remove all line-returns</source>
        <translation>Alle Zeilenumbrüche entfernen</translation>
    </message>
    <message>
        <source>2+CR&gt;2CR</source>
        <translation>2+CR&gt;2CR</translation>
    </message>
    <message>
        <source>Delete isolated line-returns and keep double consecutive line-returns as a new paragraph</source>
        <translation>Einzelne Zeilenumbrüche entfernen, doppelte als neuen Absatz behalten</translation>
    </message>
    <message>
        <source>ReWrap</source>
        <translation>Umbruch</translation>
    </message>
    <message>
        <source>ReWrap the lower output window with CRs at words less than the Zone width</source>
        <translation>Das untere Ausgabefenster an Wortgrenzen vor der Zonenbreite neu umbrechen</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Delete all line-returns in columns greater than the Zone</source>
        <translation>Alle Zeilenumbrüche in Spalten jenseits der Zone entfernen</translation>
    </message>
    <message>
        <source>Keep line-returns in lines shorter than the Zone column</source>
        <translation>Zeilenumbrüche in Zeilen kürzer als die Zonenspalte behalten</translation>
    </message>
    <message>
        <source>Space pad</source>
        <translation>Auffüllen</translation>
    </message>
    <message>
        <source>Insert a Space pad where a line-return has been deleted</source>
        <translation>Ein Leerzeichen einfügen, wo ein Zeilenumbruch entfernt wurde</translation>
    </message>
    <message>
        <source>Tag Returns</source>
        <translation>Tag-Umbrüche</translation>
    </message>
    <message>
        <source>Use Tags</source>
        <translation>Tags nutzen</translation>
    </message>
    <message>
        <source>Start a new line at text matching checked Tags</source>
        <translation>Vor Text, der zu einem markierten Tag passt, eine neue Zeile beginnen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Edit the list of Tags</source>
        <translation>Die Liste der Tags bearbeiten</translation>
    </message>
    <message>
        <source>Start a new line if text matches a checked Tag</source>
        <translation>Eine neue Zeile beginnen, wenn der Text zu einem markierten Tag passt</translation>
    </message>
    <message>
        <source>Multi-Spaces</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>nSp-&gt;1Sp</source>
        <translation>nSp-&gt;1Sp</translation>
    </message>
    <message>
        <source>Collapse multiple consecutive spaces to a single space</source>
        <translation>Mehrere aufeinanderfolgende Leerzeichen zu einem zusammenfassen</translation>
    </message>
    <message>
        <source>Tab to Spaces</source>
        <translation>Tab zu Leerz.</translation>
    </message>
    <message>
        <source>mod</source>
        <translation>mod</translation>
    </message>
    <message>
        <source>Translate tabs to the mod number of spaces for uniform alignment</source>
        <translation>Tabulatoren für gleichmäßige Ausrichtung in Leerzeichen bis zum nächsten Vielfachen umwandeln</translation>
    </message>
    <message>
        <source>The modulus column for tab to space translation</source>
        <translation>Die Tabulatorweite für die Umwandlung in Leerzeichen</translation>
    </message>
    <message>
        <source> Sp</source>
        <translation> Lz</translation>
    </message>
    <message>
        <source>Adjust slider to set the Zone value for Zone and ReWrap options</source>
        <translation>Mit dem Schieber die Zone für Zone und Umbruch einstellen</translation>
    </message>
    <message>
        <source>Input Window</source>
        <translation>Eingabefenster</translation>
    </message>
    <message>
        <source>Output Window</source>
        <translation>Ausgabefenster</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Input File...</source>
        <translation>Datei ein&amp;lesen...</translation>
    </message>
    <message>
        <source>Output File...</source>
        <translation>Datei &amp;schreiben...</translation>
    </message>
    <message>
        <source>Append File...</source>
        <translation>An Datei &amp;anhängen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Keep All Letters</source>
        <translation>Alle Buchstaben behalten</translation>
    </message>
    <message>
        <source>Convert as Options Change</source>
        <translation>Bei Optionsänderung umwandeln</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>Bedienung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Resize Error</source>
        <translation>Größenfehler</translation>
    </message>
    <message>
        <source> HxW= </source>
        <translation> HxB= </translation>
    </message>
    <message>
        <source> x </source>
        <translation> x </translation>
    </message>
    <message>
        <source>Convert again shortly after each option change; an input of more than %L1 characters waits for Go</source>
        <translation>Kurz nach jeder Optionsänderung neu umwandeln; eine Eingabe von mehr als %L1 Zeichen wartet auf Los</translation>
    </message>
    <message>
        <source>ReWrap the output window with CRs at words less than the Zone width</source>
        <translation>Das Ausgabefenster an Wortgrenzen vor der Zonenbreite neu umbrechen</translation>
    </message>
    <message>
        <source>Zone is used for CR Zone and ReWrap options</source>
        <translation>Die Zone gilt für Zone und Umbruch</translation>
    </message>
    <message>
        <source>from Clipboard</source>
        <translation>aus der Zwischenablage</translation>
    </message>
    <message>
        <source> - Clipboard length = </source>
        <translation> - Länge der Zwischenablage = </translation>
    </message>
    <message>
        <source>Paste Error</source>
        <translation>Fehler beim Einfügen</translation>
    </message>
    <message>
        <source> - Error Inputting </source>
        <translation> - Fehler beim Einlesen von </translation>
    </message>
    <message>
        <source>Input Error</source>
        <translation>Eingabefehler</translation>
    </message>
    <message>
        <source>Append text from the output window to </source>
        <translation>Text aus dem Ausgabefenster anhängen an </translation>
    </message>
    <message>
        <source> - Error Outputting </source>
        <translation> - Fehler beim Schreiben von </translation>
    </message>
    <message>
        <source>Output Error</source>
        <translation>Ausgabefehler</translation>
    </message>
    <message>
        <source> - Error Appending </source>
        <translation> - Fehler beim Anhängen an </translation>
    </message>
    <message>
        <source>Append Error</source>
        <translation>Fehler beim Anhängen</translation>
    </message>
    <message>
        <source>Append text in output window to output file</source>
        <translation>Text aus dem Ausgabefenster an die Ausgabedatei anhängen</translation>
    </message>
    <message>
        <source>Text and Mail Files (*.txt *.eml);;Text Files (*.txt);;All Files (*)</source>
        <translation>Text- und Mail-Dateien (*.txt *.eml);;Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Locale&apos;s Language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>No hyphenation dictionary is installed: install %1 or another hunspell dictionary</source>
        <translation>Kein Wörterbuch für die Silbentrennung installiert: Installieren Sie %1 oder ein anderes Hunspell-Wörterbuch</translation>
    </message>
    <message>
        <source>%1 letter that is not ASCII was dropped or replaced; Options &gt; Keep All Letters keeps them</source>
        <translation>%L1 Nicht-ASCII-Buchstabe wurde entfernt oder ersetzt; Optionen &gt; Alle Buchstaben behalten bewahrt ihn</translation>
    </message>
    <message>
        <source>%1 letters that are not ASCII were dropped or replaced; Options &gt; Keep All Letters keeps them</source>
        <translation>%L1 Nicht-ASCII-Buchstaben wurden entfernt oder ersetzt; Optionen &gt; Alle Buchstaben behalten bewahrt sie</translation>
    </message>
    <message>
        <source>Keep Quote Levels</source>
        <translation>Zitatebenen behalten</translation>
    </message>
    <message>
        <source>Keep Lists and Signatures</source>
        <translation>Listen und Signaturen behalten</translation>
    </message>
    <message>
        <source>Tags Match Whole Names</source>
        <translation>Tags nur als ganze Wörter</translation>
    </message>
    <message>
        <source>Tidy Line Ends</source>
        <translation>Zeilenenden bereinigen</translation>
    </message>
    <message>
        <source>Join Hyphenated Words</source>
        <translation>Getrennte Wörter zusammenfügen</translation>
    </message>
    <message>
        <source>Hyphenation Language</source>
        <translation>Sprache der Silbentrennung</translation>
    </message>
    <message>
        <source>Keep line-returns in lines shorter than the Zone column - and ReWrap the output window with CRs at words less than the Zone width</source>
        <translation>Zeilenumbrüche in Zeilen kürzer als die Zonenspalte behalten - und das Ausgabefenster an Wortgrenzen vor der Zonenbreite neu umbrechen</translation>
    </message>
</context>
<context>
    <name>frmTags</name>
    <message>
        <source>Enter New Tag ------&gt;</source>
        <translation>Neuer Tag ------&gt;</translation>
    </message>
    <message>
        <source>Delete Selected Tags</source>
        <translation>Markierte Tags löschen</translation>
    </message>
    <message>
        <source>Load Default Tags</source>
        <translation>Standard-Tags laden</translation>
    </message>
    <message>
        <source>Return to Linfuse</source>
        <translation>Zurück zu Linfuse</translation>
    </message>
    <message>
        <source>Linfuse - Edit Line Tags</source>
        <translation>Linfuse - Zeilen-Tags bearbeiten</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Add Tags for Language</source>
        <translation>Tags einer Sprache hinzufügen</translation>
    </message>
    <message>
        <source>Keep All Letters</source>
        <translation>Alle Buchstaben behalten</translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 tags hold letters that are not ASCII. Without Options &gt; Keep All Letters those letters are dropped before the tags are matched, so these tags cannot match.

Turn Keep All Letters on?</source>
        <translation>
            <numerusform>%n der Tags für %1 enthält Buchstaben außerhalb von ASCII. Ohne Optionen &gt; Alle Buchstaben behalten werden diese Buchstaben entfernt, bevor die Tags verglichen werden, sodass dieser Tag nie passt.

Alle Buchstaben behalten einschalten?</numerusform>
            <numerusform>%n der Tags für %1 enthalten Buchstaben außerhalb von ASCII. Ohne Optionen &gt; Alle Buchstaben behalten werden diese Buchstaben entfernt, bevor die Tags verglichen werden, sodass diese Tags nie passen.

Alle Buchstaben behalten einschalten?</numerusform>
        </translation>
    </message>
</context>
</TS>
