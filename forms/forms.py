#!/usr/bin/python3
"""The windows' stored layouts (forms/Mainmodule.json, forms/Unit2.json): read, checked, and
turned into what each front end and tool takes from them.

    forms.py header FORM.json OUTPUT.h        the C++ header of the window's tables
    forms.py page SITE_DIR                    the page's controls and positions, written
                                              into SITE_DIR's index.html and style.css
    forms.py where [WINDOW.]NAME [FORM.json]  the control's place in its window's client
                                              area: x y width height (Form2.Button1)
    forms.py places                           every control's place, one a line:
                                              Form1.Edit1 379 125 33 28
    forms.py controls [ARRANGEMENT]           every control as the page shows it (JSON):
                                              window, element id, place, font, role, name
    forms.py texts                            every text of every language, one a line
    forms.py translations LANGUAGE OUTPUT.js  the page's texts in LANGUAGE ("en"): a script
                                              module mapping each Russian text to its own

A layout is one JSON object (the DESIGN.md of the repository says why and how it reads):
the window ("window": its place on the screen, caption, role, accessible name, font,
colour), its controls in the order they are made ("controls"), and texts of the window that
belong to no control ("texts"). Every text is an object keyed by language ("ru", "en"). A control's
"accessible" name or "description" is such a text, or {"desktop": text, "page": text} where
the two front ends name it differently. "at" is [x, y, width, height] relative to the parent
in the standard arrangement; an arrangement added to "arrangements" is given as
"at": {"standard": [...], "<arrangement>": [...]} for each control it moves, and so are a
font ("font", the window's too), a grid's "columns" and "rowHeight", and the window's own
"at" where the arrangement changes them; what an arrangement does not give, it takes from
the arrangement before it in "arrangements". A control made by one front end only names it in
"frontEnds" (["page"]); the others know nothing of it.
"""

import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
FORMS = [HERE / 'Mainmodule.json', HERE / 'Unit2.json']

LANGUAGES = {'ru': 'Russian', 'en': 'English'}
KINDS = {'picture': 'Picture', 'menu': 'Menu', 'group': 'Group', 'static': 'Static',
         'panel': 'Panel', 'paintbox': 'PaintBox', 'grid': 'Grid', 'button': 'Button',
         'spin': 'Spin', 'edit': 'Edit', 'labeled': 'Labeled'}
ROLES = {'window': 'Window', 'alertdialog': 'AlertDialog', 'text': 'Text', 'img': 'Img',
         'region': 'Region', 'group': 'Group', 'grid': 'Grid', 'button': 'Button',
         'spinbutton': 'SpinButton', 'textbox': 'TextBox', 'togglebutton': 'ToggleButton',
         'status': 'Status'}
FACES = {'sans': 'Sans', 'greek': 'Greek'}
COLORS = {'inherited': 'Inherited', 'face': 'Face', 'white': 'White'}
CONTROL_KEYS = {'name', 'kind', 'parent', 'at', 'text', 'font', 'color', 'role', 'accessible',
                'description', 'tooltip', 'tab', 'enabled', 'visible', 'readOnly', 'picture',
                'spin', 'arrows', 'grid', 'label', 'onClick', 'onChange', 'page', 'frontEnds',
                'mode'}
FRONT_ENDS = ('desktop', 'page')
# A control with "mode": "practice" is made only in practice mode (newton-rings --practice,
# the page's ?practice); without it the windows are as if it were not in the layout.
MODES = {'practice'}


class LayoutError(Exception):
    pass


class Form:
    """One window's layout, checked: every name known once, every parent made before its
    controls, every text in every language, the tab orders of each parent 0, 1, 2, …"""

    def __init__(self, path):
        self.path = Path(path)
        data = json.loads(self.path.read_text(encoding='utf-8'))
        self.name = data['form']
        self.type = data['class']
        self.languages = data['languages']
        self.arrangements = data['arrangements']
        self.window = data['window']
        self.controls = data['controls']
        self.texts = data.get('texts', {})
        self.by_name = {}
        self._check()

    def fail(self, message):
        raise LayoutError(f'{self.path.name}: {message}')

    def _check(self):
        if self.languages != list(LANGUAGES) or self.arrangements[0] != 'standard':
            self.fail('languages must be ' + ', '.join(LANGUAGES) + ', arrangements begin '
                      'with "standard"')
        self._check_text(self.window['caption'], 'the caption')
        self._check_text(self.window['accessible'], 'the window\'s name')
        for control in self.controls:
            name = control.get('name')
            where = f'control {name}'
            unknown = set(control) - CONTROL_KEYS
            if unknown:
                self.fail(f'{where}: unknown keys {sorted(unknown)}')
            if name in self.by_name or name == self.name:
                self.fail(f'{where} is there twice')
            if control['kind'] not in KINDS:
                self.fail(f'{where}: unknown kind {control["kind"]}')
            if control['role'] not in ROLES:
                self.fail(f'{where}: unknown role {control["role"]}')
            if control.get('mode', 'practice') not in MODES:
                self.fail(f'{where}: unknown mode {control["mode"]}')
            parent = control['parent']
            if parent != self.name and parent not in self.by_name:
                self.fail(f'{where}: its parent {parent} is not made before it')
            self.at(control)
            for key in ('text', 'tooltip', 'accessible', 'description'):
                if key in control:
                    for text in self._front_end_texts(control[key]).values():
                        self._check_text(text, f'{where}\'s {key}')
            if 'label' in control:
                self._check_text(control['label']['text'], f'{where}\'s label')
            for text in control.get('arrows', {}).values():
                self._check_text(text, f'{where}\'s arrows')
            if 'grid' in control:
                headings = control['grid'].get('headings', [])
                if len(headings) != len(self.grid(control)[0]):
                    self.fail(f'{where}: {len(headings)} headings for '
                              f'{len(self.grid(control)[0])} columns')
                for text in headings:
                    self._check_text(text, f'{where}\'s headings')
            self.by_name[name] = control
        for parent in [self.name] + list(self.by_name):
            orders = sorted(c['tab'] for c in self.children(parent) if 'tab' in c)
            if orders != list(range(len(orders))):
                self.fail(f'the tab orders in {parent} are {orders}, not 0, 1, 2, …')
        for key, text in self.texts.items():
            self._check_text(text, f'the text {key}')

    def _check_text(self, text, what):
        if not isinstance(text, dict) or sorted(text) != sorted(self.languages):
            self.fail(f'{what} is {text!r}, not one text for each of {self.languages}')

    @staticmethod
    def _front_end_texts(value):
        if 'desktop' in value or 'page' in value:
            return value
        return {'desktop': value, 'page': value}

    def arranged(self, value, arrangement, what):
        """A value as the arrangement has it: {"standard": ..., "<arrangement>": ...} or one
        value for every arrangement."""
        if isinstance(value, dict) and 'standard' in value:
            if set(value) - set(self.arrangements):
                self.fail(f'{what}: unknown arrangement in {sorted(value)}')
            # What an arrangement does not give, it takes from the one before it.
            for name in reversed(self.arrangements[:self.arrangements.index(arrangement) + 1]):
                if name in value:
                    return value[name]
        return value

    def at(self, control, arrangement='standard'):
        at = self.arranged(control['at'], arrangement, f'control {control["name"]}')
        if len(at) != 4 or not all(isinstance(v, int) for v in at):
            self.fail(f'control {control["name"]}: "at" is {at!r}, not [x, y, width, height]')
        return at

    def children(self, parent):
        return [c for c in self.controls if c['parent'] == parent]

    @staticmethod
    def made_by(control, front_end):
        return front_end in control.get('frontEnds', FRONT_ENDS)

    def made(self, front_end):
        """The controls that the front end makes, as they are made."""
        return [c for c in self.controls if self.made_by(c, front_end)]

    def window_at(self, arrangement='standard'):
        return self.arranged(self.window['at'], arrangement, 'the window')

    def tab_order(self, parent=None, front_end='desktop'):
        """The controls in the order Tab visits them: each parent's controls by their tab
        order, each followed by its own; those without one left out."""
        order = []
        ordered = sorted((c for c in self.children(parent or self.name)
                          if 'tab' in c and self.made_by(c, front_end)),
                         key=lambda c: c['tab'])
        for control in ordered:
            order.append(control)
            order.extend(self.tab_order(control['name'], front_end))
        return order

    def page_order(self, parent):
        """The parent's controls in the page's document order: the ones without a tab order
        first, as they are made, then the others in their tab order."""
        children = self.children(parent)
        return ([c for c in children if 'tab' not in c]
                + sorted((c for c in children if 'tab' in c), key=lambda c: c['tab']))

    def where(self, name, arrangement='standard'):
        """The control's place in the window's client area."""
        control = self.by_name[name]
        x, y, width, height = self.at(control, arrangement)
        parent = control['parent']
        while parent != self.name:
            px, py, _, _ = self.at(self.by_name[parent], arrangement)
            x, y = x + px, y + py
            parent = self.by_name[parent]['parent']
        return x, y, width, height

    def font(self, control, arrangement='standard'):
        """The control's font, the window's where it gives none."""
        font = dict(face='sans', size=11, bold=False)
        font.update(self.arranged(self.window.get('font', {}), arrangement, 'the window\'s font'))
        font.update(self.arranged(control.get('font', {}), arrangement,
                                  f'control {control.get("name")}\'s font'))
        return font

    def grid(self, control, arrangement='standard'):
        """A grid's column widths and row height in the arrangement."""
        grid = control['grid']
        what = f'control {control["name"]}\'s grid'
        return (self.arranged(grid['columns'], arrangement, what),
                self.arranged(grid['rowHeight'], arrangement, what))

    def accessible(self, control, front_end):
        value = control.get('accessible')
        if value is None:
            return control.get('text')
        return self._front_end_texts(value).get(front_end)

    def description(self, control, front_end):
        value = control.get('description')
        return None if value is None else self._front_end_texts(value).get(front_end)

    def all_texts(self):
        return [text[language] for text in self.text_objects() for language in self.languages]

    def text_objects(self):
        """Every text of the layout, each with all its languages."""
        texts = [self.window['caption'], self.window['accessible']]
        for control in self.controls:
            for key in ('text', 'tooltip', 'accessible', 'description'):
                if key in control:
                    texts.extend(self._front_end_texts(control[key]).values())
            if 'label' in control:
                texts.append(control['label']['text'])
            texts.extend(control.get('arrows', {}).values())
            texts.extend(control.get('grid', {}).get('headings', []))
        texts.extend(self.texts.values())
        return texts


def load_forms():
    return [Form(path) for path in FORMS]


# --- the C++ header -------------------------------------------------------------------------

def cxx_string(text):
    return json.dumps(text, ensure_ascii=False)


def cxx_text(form, text):
    if text is None:
        return '{}'
    return '{{' + ', '.join(cxx_string(text[language]) for language in form.languages) + '}}'


def cxx_font(form, font):
    return (f'{{.face = Face::{FACES[font["face"]]}, .size = {font["size"]}, '
            f'.bold = {"true" if font["bold"] else "false"}}}')


def cxx_rect(at):
    return '{{.x = {}, .y = {}, .width = {}, .height = {}}}'.format(*at)


def cxx_control(form, control):
    fields = [
        ('name', cxx_string(control['name'])),
        ('kind', 'Kind::' + KINDS[control['kind']]),
        ('parent', cxx_string(control['parent'])),
        ('at', cxx_rect(form.at(control))),
        ('text', cxx_text(form, control.get('text'))),
        ('font', cxx_font(form, form.font(control))),
        ('color', 'Color::' + COLORS[control.get('color', 'inherited')]),
        ('role', 'Role::' + ROLES[control['role']]),
        ('accessibleName', cxx_text(form, form.accessible(control, 'desktop'))),
        ('pageName', cxx_text(form, form.accessible(control, 'page'))),
        ('description', cxx_text(form, form.description(control, 'desktop'))),
        ('pageDescription', cxx_text(form, form.description(control, 'page'))),
        ('toolTip', cxx_text(form, control.get('tooltip'))),
        ('tab', str(control.get('tab', -1))),
        ('enabled', 'true' if control.get('enabled', True) else 'false'),
        ('visible', 'true' if control.get('visible', True) else 'false'),
        ('readOnly', 'true' if control.get('readOnly', False) else 'false'),
        ('practice', 'true' if control.get('mode') == 'practice' else 'false'),
    ]
    picture = control.get('picture', {'file': '', 'size': [0, 0]})
    spin = control.get('spin', {'min': 0, 'max': 0, 'value': 0})
    arrows = control.get('arrows')
    grid = control.get('grid')
    label = control.get('label')
    if label is None:
        label_text, label_font, spacing, height = None, form.font({}), 0, 0
    else:
        label_font = dict(form.font({}))
        label_font.update(label.get('font', {}))
        label_text, spacing, height = label['text'], label['spacing'], label['height']
    fields += [
        ('picture', cxx_string(picture['file'])),
        ('pictureSize', '{{{}, {}}}'.format(*picture['size'])),
        ('minValue', str(spin['min'])),
        ('maxValue', str(spin['max'])),
        ('value', str(spin['value'])),
        ('arrows', '{}' if arrows is None else '{{{{{}, {}}}}}'.format(
            cxx_text(form, arrows['up']), cxx_text(form, arrows['down']))),
        ('columnWidths', f'k{control["name"]}ColumnWidths' if grid else '{}'),
        ('headings', f'k{control["name"]}Headings' if grid else '{}'),
        ('rows', str(grid['rows'] if grid else 0)),
        ('rowHeight', str(form.grid(control)[1] if grid else 0)),
        ('label', '{{.text = {}, .font = {}, .spacing = {}, .height = {}}}'.format(
            cxx_text(form, label_text), cxx_font(form, label_font), spacing, height)),
        ('onClick', cxx_string(control.get('onClick', ''))),
        ('onChange', cxx_string(control.get('onChange', ''))),
    ]
    body = ',\n    '.join(f'.{key} = {value}' for key, value in fields)
    return f'inline constexpr Control {control["name"]}{{\n    {body}}};\n'


def header(form, include_guard_name):
    window = form.window
    lines = [
        f'// Generated from forms/{form.path.name} by forms/forms.py; edit that file instead.',
        '#pragma once', '', '#include <string_view>', '', '#include "forms/form.h"', '',
        f'namespace forms::{form.name} {{', '',
        'inline constexpr Window kWindow{',
        f'    .name = {cxx_string(form.name)},',
        f'    .type = {cxx_string(form.type)},',
        f'    .at = {cxx_rect(form.window_at())},',
        f'    .caption = {cxx_text(form, window["caption"])},',
        f'    .role = Role::{ROLES[window["role"]]},',
        f'    .accessibleName = {cxx_text(form, window["accessible"])},',
        f'    .font = {cxx_font(form, form.font({}))},',
        f'    .color = Color::{COLORS[window.get("color", "face")]}}};', '',
    ]
    made = form.made('desktop')
    for control in made:
        if 'grid' in control:
            widths = ', '.join(str(w) for w in form.grid(control)[0])
            lines.append(f'inline constexpr int k{control["name"]}ColumnWidths[] = {{{widths}}};')
            headings = ', '.join(cxx_text(form, t) for t in control['grid']['headings'])
            lines.append(f'inline constexpr Text k{control["name"]}Headings[] = {{{headings}}};')
    lines.append('')
    for control in made:
        lines.append(cxx_control(form, control))
    if form.texts:
        lines.append('// The window\'s texts that belong to no control.')
        lines.append('namespace texts {')
        for key, text in form.texts.items():
            lines.append(f'inline constexpr Text {key}{cxx_text(form, text)};')
        lines += ['}  // namespace texts', '']
    names = ', '.join(f'&{c["name"]}' for c in made)
    tab = ', '.join(f'&{c["name"]}' for c in form.tab_order())
    lines += [
        '// Every control, as they are made: each parent before its controls.',
        f'inline constexpr const Control* kControls[] = {{{names}}};',
        '// The order in which Tab visits them: each parent\'s controls in their tab order, each',
        '// followed by its own (the toolkit skips those that take no focus).',
        f'inline constexpr const Control* kTabOrder[] = {{{tab}}};', '',
        f'}}  // namespace forms::{form.name}', '',
    ]
    return '\n'.join(lines)


def translations(forms, language):
    """A script module for the page: `texts`, each Russian text of the layouts mapped to its
    form in `language`, and `pictures`, the pictures drawn again in that language (those with a
    twin <file>-<language>.jpg in ui/pictures/, whose words are the language's). The page is
    written in Russian; in another language its script puts these in place of the Russian
    ones."""
    if language not in LANGUAGES or language == 'ru':
        raise LayoutError(f'no translations into {language!r}: the layouts are in '
                          + ', '.join(LANGUAGES))
    pairs = {}
    for form in forms:
        for text in form.text_objects():
            known = pairs.setdefault(text['ru'], text[language])
            if known != text[language]:
                raise LayoutError(f'{form.path.name}: {text["ru"]!r} is both {known!r} and '
                                  f'{text[language]!r} in {language}')
    body = json.dumps(pairs, ensure_ascii=False, indent=0, sort_keys=True)
    drawn = sorted({c['picture']['file'] for form in forms for c in form.controls
                    if 'picture' in c and (HERE.parent / 'ui' / 'pictures' /
                                           f'{c["picture"]["file"]}-{language}.jpg').is_file()})
    return ('// Generated from forms/*.json by forms/forms.py: every text of the windows in '
            f'{LANGUAGES[language]},\n// by its Russian form, and the pictures drawn in it.\n'
            f'export const texts = {body};\nexport const pictures = {json.dumps(drawn)};\n')


def write_if_changed(path, text):
    path = Path(path)
    if not path.exists() or path.read_text(encoding='utf-8') != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding='utf-8')


def main(argv):
    command = argv[1] if len(argv) > 1 else ''
    try:
        if command == 'header' and len(argv) == 4:
            write_if_changed(argv[3], header(Form(argv[2]), Path(argv[3]).stem))
        elif command == 'page' and len(argv) == 3:
            import page
            page.write(Path(argv[2]), load_forms())
        elif command == 'where' and len(argv) in (3, 4):
            forms = [Form(argv[3])] if len(argv) == 4 else load_forms()
            window, _, name = argv[2].rpartition('.')
            for form in forms:
                if window in ('', form.name) and name in form.by_name:
                    print(*form.where(name))
                    return 0
            print(f'forms.py: no control {argv[2]}', file=sys.stderr)
            return 1
        elif command == 'places' and len(argv) == 2:
            for form in load_forms():
                for control in form.made('desktop'):
                    print(f'{form.name}.{control["name"]}', *form.where(control['name']))
        elif command == 'controls' and len(argv) in (2, 3):
            import page
            arrangement = argv[2] if len(argv) == 3 else 'standard'
            print(json.dumps(page.controls(load_forms(), arrangement), ensure_ascii=False,
                             indent=1))
        elif command == 'translations' and len(argv) == 4:
            write_if_changed(argv[3], translations(load_forms(), argv[2]))
        elif command == 'texts' and len(argv) == 2:
            for form in load_forms():
                for text in form.all_texts():
                    print(text)
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except LayoutError as error:
        print(f'forms.py: {error}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
