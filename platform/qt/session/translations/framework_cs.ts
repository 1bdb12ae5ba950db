<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="en">
<context>
    <name>Framework</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>Zadejte prosím celé číslo.</translation>
    </message>
    <message>
        <source>Internal application error.</source>
        <translation>Vnitřní chyba aplikace.</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Nedostatek paměti.</translation>
    </message>
    <message>
        <source>An unsupported operation was attempted.</source>
        <translation>Byl proveden pokus o nepodporovanou operaci.</translation>
    </message>
    <message>
        <source>Failed to launch help.</source>
        <translation>Nápovědu se nepodařilo spustit.</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimalizovat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>The help file %1 could not be opened: %2.</source>
        <translation>Soubor nápovědy %1 nelze otevřít: %2.</translation>
    </message>
    <message>
        <source>The help file has no topic for the context %1.</source>
        <translation>Soubor nápovědy nemá téma pro kontext %1.</translation>
    </message>
    <message>
        <source>The help topic for the context %1 nests deeper than %2 levels.</source>
        <translation>Téma nápovědy pro kontext %1 je vnořené hlouběji než %2 úrovní.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>není to obyčejný soubor</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>je větší než %1 MiB</translation>
    </message>
</context>
</TS>
