<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DiskChanges</name>
    <message>
        <source>%1 was changed by another program. Reload it and lose your changes?</source>
        <translation>%1 wurde von einem anderen Programm geändert. Neu laden und die eigenen Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Changed by Another Program</source>
        <translation>Von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>Neu &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Keep editing</source>
        <translation>&amp;Weiter bearbeiten</translation>
    </message>
</context>
<context>
    <name>Findings</name>
    <message>
        <source>The description (line 1) is missing.</source>
        <translation>Die Teilbeschreibung (Zeile 1) fehlt.</translation>
    </message>
    <message>
        <source>The &quot;0 Name:&quot; line is missing or empty.</source>
        <translation>Die Zeile „0 Name:“ fehlt oder ist leer.</translation>
    </message>
    <message>
        <source>The &quot;0 !LDRAW_ORG&quot; line is missing or names no known type.</source>
        <translation>Die Zeile „0 !LDRAW_ORG“ fehlt oder nennt keinen bekannten Teiltyp.</translation>
    </message>
    <message>
        <source>The &quot;0 !LICENSE&quot; line is missing.</source>
        <translation>Die Zeile „0 !LICENSE“ fehlt.</translation>
    </message>
    <message>
        <source>The &quot;0 Author:&quot; line is missing or empty.</source>
        <translation>Die Zeile „0 Author:“ fehlt oder ist leer.</translation>
    </message>
    <message>
        <source>The author %1 is not of the form &quot;Real Name [username]&quot; (user name of letters, digits, &quot;_&quot;, &quot;.&quot; and &quot;-&quot;).</source>
        <translation>Der Autor %1 hat nicht die Form „Vorname Nachname [Benutzername]“ (der Benutzername aus Buchstaben, Ziffern, „_“, „.“ und „-“).</translation>
    </message>
    <message>
        <source>The licence %1 is not one the library accepts.</source>
        <translation>Die Lizenz %1 nimmt die Bibliothek nicht an.</translation>
    </message>
    <message>
        <source>Physical_Colour is only allowed in category Obsolete, not %1.</source>
        <translation>Physical_Colour ist nur in der Kategorie Obsolete erlaubt, nicht in %1.</translation>
    </message>
    <message>
        <source>The category %1 is not an official one.</source>
        <translation>Die Kategorie %1 ist keine offizielle Kategorie.</translation>
    </message>
    <message>
        <source>The category %1 is retired: use a suitable active Minifig category.</source>
        <translation>Die Kategorie %1 wird nicht mehr verwendet: Wähle eine passende aktuelle Minifig-Kategorie.</translation>
    </message>
    <message>
        <source>The category %1 is retired: use Vehicle.</source>
        <translation>Die Kategorie %1 wird nicht mehr verwendet: Wähle Vehicle.</translation>
    </message>
    <message>
        <source>The category %1 is retired: no replacement.</source>
        <translation>Die Kategorie %1 wird nicht mehr verwendet: Es gibt keinen Ersatz.</translation>
    </message>
    <message>
        <source>The history line %1 is not &quot;0 !HISTORY YYYY-MM-DD [user] comment&quot;.</source>
        <translation>Die History-Zeile %1 hat nicht die Form „0 !HISTORY JJJJ-MM-TT [Benutzer] Kommentar“.</translation>
    </message>
    <message>
        <source>The name %1 holds characters that are not allowed.</source>
        <translation>Der Name %1 enthält unzulässige Zeichen.</translation>
    </message>
    <message>
        <source>The name %1 starts with &quot;x&quot;.</source>
        <translation>Der Name %1 beginnt mit „x“.</translation>
    </message>
    <message>
        <source>A %1 is named %2, not %3.</source>
        <translation>Ein Teil vom Typ %1 heißt %2, nicht %3.</translation>
    </message>
    <message>
        <source>The name %1 is not the file&apos;s name %2.</source>
        <translation>Der Name %1 ist nicht der Dateiname %2.</translation>
    </message>
    <message>
        <source>A subpart&apos;s description must start with &quot;~&quot;: %1</source>
        <translation>Die Teilbeschreibung eines Subparts muss mit „~“ beginnen: %1</translation>
    </message>
    <message>
        <source>A moved or obsolete part&apos;s description must start with &quot;~&quot;: %1</source>
        <translation>Die Teilbeschreibung eines verschobenen oder veralteten Teils muss mit „~“ beginnen: %1</translation>
    </message>
    <message>
        <source>An alias&apos;s description must start with &quot;=&quot;: %1</source>
        <translation>Die Teilbeschreibung eines Alias muss mit „=“ beginnen: %1</translation>
    </message>
    <message>
        <source>A third-party part&apos;s description must start with &quot;|&quot;: %1</source>
        <translation>Die Teilbeschreibung eines Fremdteils muss mit „|“ beginnen: %1</translation>
    </message>
    <message>
        <source>The description %1 holds characters that are not allowed.</source>
        <translation>Die Teilbeschreibung %1 enthält unzulässige Zeichen.</translation>
    </message>
    <message>
        <source>The number %1 in %2 has one blank before it; the library writes two (&quot;Brick  1 x  2&quot;).</source>
        <translation>Vor der Zahl %1 in %2 steht nur ein Leerzeichen; die Bibliothek schreibt zwei („Brick  1 x  2“).</translation>
    </message>
    <message>
        <source>A pattern&apos;s description must end in &quot;Pattern&quot;: %1</source>
        <translation>Die Teilbeschreibung eines Musterteils muss auf „Pattern“ enden: %1</translation>
    </message>
    <message>
        <source>A pattern needs a keyword starting with &quot;Set &quot;, &quot;CMF&quot; or &quot;Build-A-Minifigure&quot;.</source>
        <translation>Ein Musterteil braucht ein Schlüsselwort, das mit „Set “, „CMF“ oder „Build-A-Minifigure“ beginnt.</translation>
    </message>
    <message>
        <source>Alias is only allowed on a Part or Shortcut, not a %1.</source>
        <translation>Alias ist nur bei einem Part oder Shortcut erlaubt, nicht bei einem %1.</translation>
    </message>
    <message>
        <source>Flexible_Section is only allowed on a Part, not a %1.</source>
        <translation>Flexible_Section ist nur bei einem Part erlaubt, nicht bei einem %1.</translation>
    </message>
    <message>
        <source>A flexible section&apos;s name must end in &quot;k&quot; and two characters: %1</source>
        <translation>Der Name eines flexiblen Abschnitts muss auf „k“ und zwei Zeichen enden: %1</translation>
    </message>
    <message>
        <source>The first BFC line is %1, not &quot;0 BFC CERTIFY CCW&quot;.</source>
        <translation>Die erste BFC-Zeile ist %1, nicht „0 BFC CERTIFY CCW“.</translation>
    </message>
    <message>
        <source>The description %1 marks the part obsolete, but its category is %2, not Obsolete.</source>
        <translation>Die Teilbeschreibung %1 kennzeichnet das Teil als veraltet, aber seine Kategorie ist %2, nicht Obsolete.</translation>
    </message>
    <message>
        <source>The category is Obsolete, but the description %1 does not say so.</source>
        <translation>Die Kategorie ist Obsolete, aber die Teilbeschreibung %1 sagt das nicht.</translation>
    </message>
    <message>
        <source>The preview line %1 is not allowed.</source>
        <translation>Die Vorschauzeile %1 ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>The number %1 has more than 5 decimal places.</source>
        <translation>Die Zahl %1 hat mehr als 5 Nachkommastellen.</translation>
    </message>
    <message>
        <source>The number %1 ends in a needless zero.</source>
        <translation>Die Zahl %1 endet auf eine überflüssige Null.</translation>
    </message>
    <message>
        <source>The number %1 starts with a needless zero.</source>
        <translation>Die Zahl %1 beginnt mit einer überflüssigen Null.</translation>
    </message>
    <message>
        <source>Colour %1 is not defined in LDConfig.ldr.</source>
        <translation>Die Farbe %1 ist in LDConfig.ldr nicht definiert.</translation>
    </message>
    <message>
        <source>A subfile may not be placed in the edge colour 24.</source>
        <translation>Eine Unterdatei darf nicht in der Kantenfarbe 24 eingefügt werden.</translation>
    </message>
    <message>
        <source>Triangles and quads may not use the edge colour 24.</source>
        <translation>Dreiecke und Vierecke dürfen die Kantenfarbe 24 nicht verwenden.</translation>
    </message>
    <message>
        <source>Lines and optional lines must use the edge colour 24, not %1.</source>
        <translation>Linien und optionale Linien müssen die Kantenfarbe 24 verwenden, nicht %1.</translation>
    </message>
    <message>
        <source>The quad is concave or crossed (a bow-tie).</source>
        <translation>Das Viereck ist konkav oder überkreuzt (eine Fliege).</translation>
    </message>
    <message>
        <source>The quad is not flat: it bends by %1.</source>
        <translation>Das Viereck ist nicht eben: Es knickt um %1 ab.</translation>
    </message>
    <message>
        <source>The quad is not quite flat: it bends by %1.</source>
        <translation>Das Viereck ist nicht ganz eben: Es knickt um %1 ab.</translation>
    </message>
    <message>
        <source>The subfile&apos;s placement matrix is singular.</source>
        <translation>Die Platzierungsmatrix der Unterdatei ist singulär.</translation>
    </message>
    <message>
        <source>Two of the line&apos;s points are the same.</source>
        <translation>Zwei Punkte der Zeile sind gleich.</translation>
    </message>
    <message>
        <source>The points lie (nearly) on one line: a corner of %1.</source>
        <translation>Die Punkte liegen (fast) auf einer Geraden: ein Winkel von %1.</translation>
    </message>
    <message>
        <source>Not a valid LDraw line: %1</source>
        <translation>Keine gültige LDraw-Zeile: %1</translation>
    </message>
    <message>
        <source>The file places itself as a subfile.</source>
        <translation>Die Datei fügt sich selbst als Unterdatei ein.</translation>
    </message>
    <message>
        <source>The sticker shortcut places a sticker in a colour other than 16: make sure it goes on a surface meant to be transparent.</source>
        <translation>Der Sticker-Shortcut setzt einen Aufkleber in einer anderen Farbe als 16 ein: Achte darauf, dass er auf einer Fläche sitzt, die durchsichtig sein soll.</translation>
    </message>
    <message>
        <source>a second blank before each number would make the description longer than %1 characters</source>
        <translation>Ein zweites Leerzeichen vor jeder Zahl machte die Teilbeschreibung länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>&quot; Pattern&quot; would make the description longer than %1 characters</source>
        <translation>„ Pattern“ machte die Teilbeschreibung länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>the category %1 needs a category chosen by hand</source>
        <translation>Statt der Kategorie %1 muss eine Kategorie von Hand gewählt werden</translation>
    </message>
    <message>
        <source>fixing it would bring %1</source>
        <translation>Die Reparatur brächte %1 mit sich</translation>
    </message>
    <message>
        <source>line %1: rounding would make it %2</source>
        <translation>Zeile %1: Runden machte daraus %2</translation>
    </message>
    <message>
        <source>line %1: the colour code %2 is kept as it is</source>
        <translation>Zeile %1: Der Farbcode %2 bleibt, wie er ist</translation>
    </message>
    <message>
        <source>line %1: %2 is no number of the line (it is in the file name)</source>
        <translation>Zeile %1: %2 ist keine Zahl der Zeile (es steht im Dateinamen)</translation>
    </message>
    <message>
        <source>line %1: %2 is no number of the line</source>
        <translation>Zeile %1: %2 ist keine Zahl der Zeile</translation>
    </message>
</context>
<context>
    <name>LineLists</name>
    <message>
        <source>The Parts Tracker takes history lines only as &quot;YYYY-MM-DD [user] what changed&quot; (or {Real Name} in place of [user]), and would refuse<byte value="xd"/>
%1<byte value="xd"/>
Keep it as it is?</source>
        <translation>Der Parts Tracker nimmt History-Zeilen nur in der Form „YYYY-MM-DD [user] was geändert wurde“ an (oder mit {Name} statt [user]) und würde diese ablehnen:<byte value="xd"/>
%1<byte value="xd"/>
Trotzdem so übernehmen?</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>A TAB character was found in the Part Description and will be deleted</source>
        <translation>In der Teilbeschreibung steht ein Tabulatorzeichen; es wird gelöscht</translation>
    </message>
    <message>
        <source>Save anyway and overwrite those changes?</source>
        <translation>Trotzdem speichern und diese Änderungen überschreiben?</translation>
    </message>
    <message>
        <source>Length of the part description is limited to 64 characters!</source>
        <translation>Die Teilbeschreibung darf höchstens 64 Zeichen lang sein!</translation>
    </message>
    <message>
        <source>You need to mention the Author!</source>
        <translation>Bitte den Autor angeben!</translation>
    </message>
    <message>
        <source>You need to set the BFC type!</source>
        <translation>Bitte die BFC-Anweisung wählen!</translation>
    </message>
    <message>
        <source>You need to set the License type!</source>
        <translation>Bitte die Lizenz wählen!</translation>
    </message>
    <message>
        <source>You need to set the Part type!</source>
        <translation>Bitte den Teiltyp wählen!</translation>
    </message>
    <message>
        <source>Parts with &apos;needs work&apos; in title needs a proper comment!</source>
        <translation>Teile mit „needs work“ in der Beschreibung brauchen einen passenden Kommentar!</translation>
    </message>
    <message>
        <source>Should this be corrected?</source>
        <translation>Soll das korrigiert werden?</translation>
    </message>
    <message>
        <source>Should the &quot;0 ROTATION&quot; entries being deleted?</source>
        <translation>Sollen die Einträge „0 ROTATION“ gelöscht werden?</translation>
    </message>
    <message>
        <source>ROTATION in file</source>
        <translation>ROTATION in der Datei</translation>
    </message>
    <message>
        <source>Should the &quot;0 WRITE&quot; entries being deleted?</source>
        <translation>Sollen die Einträge „0 WRITE“ gelöscht werden?</translation>
    </message>
    <message>
        <source>Should the COLOR Entry be deleted?</source>
        <translation>Soll der COLOR-Eintrag gelöscht werden?</translation>
    </message>
    <message>
        <source>COLOR Entry</source>
        <translation>COLOR-Eintrag</translation>
    </message>
    <message>
        <source>Saving the file is not possible</source>
        <translation>Die Datei kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>You have not set your username. Do you want to save anyway?</source>
        <translation>Du hast keinen Benutzernamen angegeben. Trotzdem speichern?</translation>
    </message>
    <message>
        <source>Delete Entry</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>The entry &apos;&lt;none&gt;&apos; is not allowed to delete.</source>
        <translation>Der Eintrag „&lt;none&gt;“ kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Update Entry</source>
        <translation>Eintrag ändern</translation>
    </message>
    <message>
        <source>The entry &apos;&lt;none&gt;&apos; is not allowed to change.</source>
        <translation>Der Eintrag „&lt;none&gt;“ kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>Do you want to save the changes to the list?</source>
        <translation>Sollen die Änderungen an der Liste gespeichert werden?</translation>
    </message>
    <message>
        <source>Changed Categories</source>
        <translation>Geänderte Liste</translation>
    </message>
    <message>
        <source>Please enter the new category</source>
        <translation>Bitte die neue Kategorie eingeben</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Please enter the new part type</source>
        <translation>Bitte den neuen Teiltyp eingeben</translation>
    </message>
    <message>
        <source>New Part Type</source>
        <translation>Neuer Teiltyp</translation>
    </message>
    <message>
        <source>Please enter the new BFC Statement</source>
        <translation>Bitte die neue BFC-Anweisung eingeben</translation>
    </message>
    <message>
        <source>New BFC Statement</source>
        <translation>Neue BFC-Anweisung</translation>
    </message>
    <message>
        <source>Please enter the new license type</source>
        <translation>Bitte die neue Lizenz eingeben</translation>
    </message>
    <message>
        <source>New License Type</source>
        <translation>Neue Lizenz</translation>
    </message>
    <message>
        <source>Do you want to save the changes to the file?</source>
        <translation>Sollen die Änderungen an der Datei gespeichert werden?</translation>
    </message>
    <message>
        <source>File Changed</source>
        <translation>Datei geändert</translation>
    </message>
    <message>
        <source>The current file has been changed. Do you want to save the changes?</source>
        <translation>Die aktuelle Datei wurde geändert. Sollen die Änderungen gespeichert werden?</translation>
    </message>
    <message>
        <source>Current File has changed</source>
        <translation>Aktuelle Datei geändert</translation>
    </message>
    <message>
        <source>To change the category can result in an non LDraw conform part. Please change the category only if there is an official statement from LSC.</source>
        <translation>Wer die Kategorie ändert, kann ein Teil erzeugen, das nicht dem LDraw-Standard entspricht. Bitte die Kategorie nur ändern, wenn das LSC es offiziell festgelegt hat.</translation>
    </message>
    <message>
        <source>Do you want to proceed?</source>
        <translation>Fortfahren?</translation>
    </message>
    <message>
        <source>Category Change</source>
        <translation>Kategorie ändern</translation>
    </message>
    <message>
        <source>Your preferences hold no name yet, so the names in this file stay as they are. Enter yours in Option › Preferences.</source>
        <translation>In den Einstellungen steht noch kein Name, daher bleiben die Namen in dieser Datei, wie sie sind. Trage deinen unter Optionen › Einstellungen ein.</translation>
    </message>
    <message>
        <source>Are you sure to substitute the existing Real Name, Username and License Type with your values set in the preferences?</source>
        <translation>Sollen Name, Benutzername und Lizenz der Datei wirklich durch die Werte aus den Einstellungen ersetzt werden?</translation>
    </message>
    <message>
        <source>Default Values</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>File Changed on Disk</source>
        <translation>Datei auf der Festplatte geändert</translation>
    </message>
    <message>
        <source>File Locked</source>
        <translation>Datei gesperrt</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Interrupted Save</source>
        <translation>Abgebrochenes Speichern</translation>
    </message>
    <message>
        <source>Missing Username</source>
        <translation>Benutzername fehlt</translation>
    </message>
    <message>
        <source>Please enter !History string in the following format:</source>
        <translation>Bitte die !HISTORY-Zeile in dieser Form eingeben:</translation>
    </message>
    <message>
        <source>&apos;YYYY-MM-DD [Username] what&apos;s new/changed&apos;</source>
        <translation>„JJJJ-MM-TT [Benutzername] was neu ist/sich geändert hat“</translation>
    </message>
    <message>
        <source>This file is written in ISO-8859-1, which cannot hold a character you typed.</source>
        <translation>Diese Datei ist in ISO-8859-1 geschrieben, das ein eingegebenes Zeichen nicht darstellen kann.</translation>
    </message>
    <message>
        <source>The text was not changed.</source>
        <translation>Der Text wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Please enter your Keyword with comma separated.</source>
        <translation>Bitte die Schlüsselwörter durch Kommas getrennt eingeben.</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Schlüsselwörter</translation>
    </message>
    <message>
        <source>Please change your Keywords like you wish.</source>
        <translation>Bitte die Schlüsselwörter nach Wunsch ändern.</translation>
    </message>
    <message>
        <source>Please enter your Comment</source>
        <translation>Bitte den Kommentar eingeben</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Please enter Comments</source>
        <translation>Bitte die Kommentare eingeben</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
    <message>
        <source>Load DAT-File</source>
        <translation>DAT-Datei laden</translation>
    </message>
    <message>
        <source>LDraw DAT-File (*.dat)</source>
        <translation>LDraw-DAT-Datei (*.dat)</translation>
    </message>
    <message>
        <source>%1 does not look like an LDraw file. Open it anyway?</source>
        <translation>%1 sieht nicht wie eine LDraw-Datei aus. Trotzdem öffnen?</translation>
    </message>
    <message>
        <source>%1 is not an LDraw text file.</source>
        <translation>%1 ist keine LDraw-Textdatei.</translation>
    </message>
    <message>
        <source>%1 lifts this limit when it is cleared.</source>
        <translation>Wird %1 abgewählt, entfällt diese Grenze.</translation>
    </message>
    <message>
        <source>restored %1 from an interrupted save</source>
        <translation>%1 wurde aus einem unterbrochenen Speichern wiederhergestellt</translation>
    </message>
    <message>
        <source>%1: the copy an interrupted save kept of a file that is gone; it is left as it is</source>
        <translation>%1: Die Kopie, die ein unterbrochenes Speichern von einer inzwischen verschwundenen Datei aufbewahrt hat; sie bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>%1: a copy left by another user&apos;s interrupted save is at %2; it was not applied</source>
        <translation>%1: Eine Kopie aus dem unterbrochenen Speichern eines anderen Benutzers liegt in %2; sie wurde nicht übernommen</translation>
    </message>
    <message>
        <source>%1: a copy left by another user&apos;s interrupted save is at %2; it was not applied; the file stays as that save left it until that user saves it again</source>
        <translation>%1: Eine Kopie aus dem unterbrochenen Speichern eines anderen Benutzers liegt in %2; sie wurde nicht übernommen; die Datei bleibt, wie dieses Speichern sie hinterlassen hat, bis dieser Benutzer sie wieder speichert</translation>
    </message>
    <message>
        <source>%1: an interrupted save was not restored because the file changed since; its old bytes are in %2</source>
        <translation>%1: Ein unterbrochenes Speichern wurde nicht rückgängig gemacht, weil sich die Datei seitdem geändert hat; ihr alter Inhalt liegt in %2</translation>
    </message>
    <message>
        <source>%1 is locked by another program</source>
        <translation>%1 ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>cannot make the backup %1: %2</source>
        <translation>Die Sicherungskopie %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1: changed while saving; the file as another program left it is in %2, and its old bytes are back</source>
        <translation>%1: Während des Speicherns geändert; die Datei, wie das andere Programm sie hinterlassen hat, liegt in %2, und ihr alter Inhalt ist zurück</translation>
    </message>
    <message>
        <source>Cannot save %1: %2.</source>
        <translation>%1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure %3 of Formular %4</source>
        <translation>Fehler %1 (%2) in der Prozedur %3 im Formular %4</translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure %3 of Modul %4</source>
        <translation>Fehler %1 (%2) in der Prozedur %3 im Modul %4</translation>
    </message>
    <message>
        <source>Error %1 (%2) in procedure %3 of Module %4</source>
        <translation>Fehler %1 (%2) in der Prozedur %3 im Modul %4</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message>
        <source>File already exists</source>
        <translation>Datei existiert bereits</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Device I/O error</source>
        <translation>Ein-/Ausgabefehler des Geräts</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>Input past end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Internal error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>%1: Not a regular file</source>
        <translation>%1: Keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 holds no list of colour codes</source>
        <translation>%1 enthält keine Liste von Farbcodes</translation>
    </message>
    <message>
        <source>The list file %1 is larger than 1 MB</source>
        <translation>Die Listendatei %1 ist größer als 1 MB</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Enter your real name: it goes into the Author line of the parts you save.</source>
        <translation>Gib deinen Namen ein: Er kommt in die Author-Zeile der Teile, die du speicherst.</translation>
    </message>
    <message>
        <source>Enter your username: it goes into the Author line and into new History lines.</source>
        <translation>Gib deinen Benutzernamen ein: Er kommt in die Author-Zeile und in neue History-Zeilen.</translation>
    </message>
</context>
<context>
    <name>SaveAs</name>
    <message>
        <source>The new file is named %1, and its Name: line says nothing. Write %1 into the Name: line?</source>
        <translation>Die neue Datei heißt %1, ihre Name:-Zeile nennt aber keinen Dateinamen. %1 in die Name:-Zeile schreiben?</translation>
    </message>
    <message>
        <source>The new file is named %1, and its Name: line says %2. Write %1 into the Name: line?</source>
        <translation>Die neue Datei heißt %1, ihre Name:-Zeile nennt aber %2. %1 in die Name:-Zeile schreiben?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Cannot save %1: %2.<byte value="xd"/>
Save your changes in another file?</source>
        <translation>%1 kann nicht gespeichert werden: %2.<byte value="xd"/>
Deine Änderungen in einer anderen Datei speichern?</translation>
    </message>
    <message>
        <source>Read-Only File</source>
        <translation>Schreibgeschützte Datei</translation>
    </message>
    <message>
        <source>Save DAT-File As</source>
        <translation>DAT-Datei speichern unter</translation>
    </message>
    <message>
        <source>LDraw DAT-File (*.dat)</source>
        <translation>LDraw-DAT-Datei (*.dat)</translation>
    </message>
    <message>
        <source>%1 already exists.<byte value="xd"/>
Do you want to replace it?</source>
        <translation>%1 gibt es schon.<byte value="xd"/>
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>&amp;Keep editing</source>
        <translation>&amp;Weiter bearbeiten</translation>
    </message>
</context>
<context>
    <name>SaveStops</name>
    <message>
        <source>Lifted by a description of 64 characters or fewer, or by clearing %1.</source>
        <translation>Aufgehoben durch eine Teilbeschreibung mit höchstens 64 Zeichen oder durch Abwählen von %1.</translation>
    </message>
    <message>
        <source>Lifted by a name in the Real Name field.</source>
        <translation>Aufgehoben durch einen Namen im Feld „Name“.</translation>
    </message>
    <message>
        <source>Save asks whether to save without one; the Username field lifts it.</source>
        <translation>Beim Speichern wird gefragt, ob ohne Benutzernamen gespeichert werden soll; ein Eintrag im Feld „Benutzer“ hebt das auf.</translation>
    </message>
    <message>
        <source>Lifted by a choice in the BFC Statement field.</source>
        <translation>Aufgehoben durch eine Auswahl im Feld „BFC-Anweisung“.</translation>
    </message>
    <message>
        <source>Lifted by a choice in the License Type field.</source>
        <translation>Aufgehoben durch eine Auswahl im Feld „Lizenz“.</translation>
    </message>
    <message>
        <source>Lifted by a choice in the Part Type field.</source>
        <translation>Aufgehoben durch eine Auswahl im Feld „Teiltyp“.</translation>
    </message>
    <message>
        <source>Lifted by a line in the Comments list.</source>
        <translation>Aufgehoben durch eine Zeile in der Liste „Kommentare“.</translation>
    </message>
    <message>
        <source>The author line names no user.</source>
        <translation>Die Author-Zeile nennt keinen Benutzer.</translation>
    </message>
    <message>
        <source>No repair here: it would change nothing.</source>
        <translation>Hier keine Reparatur: Sie würde nichts ändern.</translation>
    </message>
    <message>
        <source>No repair here: %1.</source>
        <translation>Hier keine Reparatur: %1.</translation>
    </message>
</context>
<context>
    <name>WindowProgress</name>
    <message>
        <source>Parsing file. Line %1. Please wait...</source>
        <translation>Datei wird gelesen. Zeile %1. Bitte warten …</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Quillmark Help</source>
        <translation>Quillmark-Hilfe</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>:/README.md</source>
        <comment>the Markdown file that holds the help in this language</comment>
        <translation>:/window-de.md</translation>
    </message>
    <message>
        <source>The window</source>
        <translation>Das Fenster</translation>
    </message>
</context>
<context>
    <name>frmList</name>
    <message>
        <source> Category</source>
        <translation> Kategorien</translation>
    </message>
    <message>
        <source> Part Types</source>
        <translation> Teiltypen</translation>
    </message>
    <message>
        <source> BFC</source>
        <translation> BFC</translation>
    </message>
    <message>
        <source> License Types</source>
        <translation> Lizenzen</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Current Values</source>
        <translation>Aktuelle Einträge</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Part Description:</source>
        <translation>Teilbeschreibung:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Real Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Part Type:</source>
        <translation>Teiltyp:</translation>
    </message>
    <message>
        <source>License Type:</source>
        <translation>Lizenz:</translation>
    </message>
    <message>
        <source>Set Preferences</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>BFC Statement</source>
        <translation>BFC-Anweisung</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Schlüsselwörter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
    <message>
        <source>New Header:</source>
        <translation>Neuer Header:</translation>
    </message>
    <message>
        <source>Old Header:</source>
        <translation>Alter Header:</translation>
    </message>
    <message>
        <source>F&amp;ile</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Option</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>O&amp;pen</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Check for the Parts &amp;Tracker</source>
        <translation>Für den Parts &amp;Tracker prüfen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Category</source>
        <translation>&amp;Kategorien</translation>
    </message>
    <message>
        <source>&amp;Part Types</source>
        <translation>&amp;Teiltypen</translation>
    </message>
    <message>
        <source>&amp;BFC Statements</source>
        <translation>&amp;BFC-Anweisungen</translation>
    </message>
    <message>
        <source>&amp;License Types</source>
        <translation>&amp;Lizenzen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Welcome to the Quillmark program.</source>
        <translation>Willkommen bei Quillmark.</translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation>Länge: %1</translation>
    </message>
    <message>
        <source>Parsing file. Please wait...</source>
        <translation>Datei wird gelesen. Bitte warten …</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Saved %1 (backup %2)</source>
        <translation>%1 gespeichert (Sicherung %2)</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 Warnungen</translation>
    </message>
    <message>
        <source>Quillmark Version: %1</source>
        <translation>Quillmark, Version %1</translation>
    </message>
    <message>
        <source>Copyright %1 %2</source>
        <translation>Copyright %1 %2</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About Quillmark</source>
        <translation>Ü&amp;ber Quillmark</translation>
    </message>
    <message>
        <source> [read-only]</source>
        <translation> [schreibgeschützt]</translation>
    </message>
    <message>
        <source>Read-only (%1): Save As (%2) keeps your changes.</source>
        <translation>Schreibgeschützt (%1): Speichern unter (%2) behält deine Änderungen.</translation>
    </message>
    <message>
        <source>%1 in Option › Preferences</source>
        <translation>%1 unter Optionen › Einstellungen</translation>
    </message>
    <message>
        <source>Checks: not made (%1)</source>
        <translation>Prüfungen: nicht gemacht (%1)</translation>
    </message>
    <message>
        <source>Checks: nothing found</source>
        <translation>Prüfungen: nichts gefunden</translation>
    </message>
    <message>
        <source>1 error</source>
        <translation>1 Fehler</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 Warnung</translation>
    </message>
    <message>
        <source>Checks: %1 (%2)</source>
        <translation>Prüfungen: %1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Option › Preferences › %1</source>
        <translation>Optionen › Einstellungen › %1</translation>
    </message>
</context>
<context>
    <name>frmOption</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Your names go into the Author line of the parts you save and into new History lines.</source>
        <translation>Deine Namen kommen in die Author-Zeile deiner Teile und in neue History-Zeilen.</translation>
    </message>
    <message>
        <source>Limit Part Description to 64 characters</source>
        <translation>Teilbeschreibung auf 64 Zeichen begrenzen</translation>
    </message>
    <message>
        <source>Your &amp;Real Name</source>
        <translation>Dein &amp;Name</translation>
    </message>
    <message>
        <source>Your &amp;Username</source>
        <translation>&amp;Benutzername</translation>
    </message>
    <message>
        <source>&amp;License Type:</source>
        <translation>&amp;Lizenz:</translation>
    </message>
    <message>
        <source>&amp;Backup file</source>
        <translation>Sicherungs&amp;kopie</translation>
    </message>
</context>
<context>
    <name>frmTracker</name>
    <message>
        <source>The Parts Tracker would accept this file, with the warnings below.</source>
        <translation>Der Parts Tracker würde diese Datei annehmen, mit den Warnungen unten.</translation>
    </message>
    <message>
        <source>Check for the Parts Tracker</source>
        <translation>Für den Parts Tracker prüfen</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Beheben</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>This part can be saved, and the Parts Tracker&apos;s rules find nothing.</source>
        <translation>Dieses Teil kann gespeichert werden, und die Regeln des Parts Trackers finden nichts.</translation>
    </message>
    <message>
        <source>Save refuses this part: %1.</source>
        <translation>Speichern lehnt dieses Teil ab: %1.</translation>
    </message>
    <message>
        <source>1 error</source>
        <translation>1 Fehler</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>The Parts Tracker would refuse this file: %1.</source>
        <translation>Der Parts Tracker würde diese Datei ablehnen: %1.</translation>
    </message>
    <message>
        <source>The Parts Tracker&apos;s rules find nothing.</source>
        <translation>Die Regeln des Parts Trackers finden nichts.</translation>
    </message>
    <message>
        <source>Nothing to fix: no row has a repair that can be made here.</source>
        <translation>Nichts zu beheben: Keine Zeile hat eine Reparatur, die hier möglich ist.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>&amp;Fix</source>
        <translation>&amp;Beheben</translation>
    </message>
    <message>
        <source>Fix &amp;All</source>
        <translation>&amp;Alle beheben</translation>
    </message>
</context>
</TS>
