#!/usr/bin/env python3
"""A pupil in Debian's headless Chromium, driven through chromium-driver: joins the séance at
URL with CODE (a wrong code first), answers each question with the answers given, the page
reloaded once on the way, and reads its result. Exits 0 when the page said what it should.
It says on its output where it is ("waiting", "answered 1"…), so that the séance moves on only
once the page has shown what it must.

    pupil_page.py URL CODE NAME ANSWER... [--names NAME,NAME...] [--taken NAME]
                  [--group GROUP] [--face FAMILY] [--screenshot-question FILE]
                  [--screenshot-result FILE]

With --names, the séance takes the class's list: the page has no field for the prénom, and
after the code it offers those names as buttons (the one --taken names greyed), the pupil
pressing NAME. With --group, the séance has groups: after the code and the name the page asks
which, and the pupil presses the button of that name. With --face, the pupil has an adapted
display: at the first question the page says what it shows ("statement: …", each coloured
digit with its colour in "digits: …", "ink: …", "ground: …") once the face FAMILY that the
program serves is loaded ("face: FAMILY loaded").

Only the loopback address is ever reached: the URL must be http://127.0.0.1:PORT/.
"""
import argparse
import shutil
import sys
import tempfile
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

WAIT = 20  # seconds: a fault of the page fails the test rather than hanging it


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("url")
    parser.add_argument("code")
    parser.add_argument("name")
    parser.add_argument("answers", nargs="+")
    parser.add_argument("--names")
    parser.add_argument("--taken")
    parser.add_argument("--group")
    parser.add_argument("--face")
    # The verdict the result shows for a belt's test that is the pupil's; none for any other.
    parser.add_argument("--belt", default="")
    parser.add_argument("--screenshot-question")
    parser.add_argument("--screenshot-result")
    args = parser.parse_args()
    if urllib.parse.urlparse(args.url).hostname != "127.0.0.1":
        fail("the page is reached on the loopback address only, not " + args.url)

    profile = tempfile.mkdtemp(prefix="zifrano-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                 "--disable-background-networking", "--disable-sync",
                 "--disable-component-update", "--window-size=480,800",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    service = Service(executable_path=shutil.which("chromedriver") or "chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    try:
        run(driver, args)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def say(line):
    print(line, flush=True)


def text(driver, element_id):
    return driver.find_element(By.ID, element_id).text


def wait_for(driver, what, condition):
    try:
        WebDriverWait(driver, WAIT, poll_frequency=0.05).until(lambda d: condition())
    except Exception:
        fail("waited for " + what + "; the page shows: " + driver.find_element(By.TAG_NAME, "body").text)


# The state of the page's faces of that family (those of its style sheets' @font-face rules).
FACE_STATUS = """
var wanted = arguments[0], found = "none";
document.fonts.forEach(function (face) {
    if (face.family.replace(/^["']|["']$/g, "") === wanted) found = face.status;
});
return found;
"""

# The question as the page draws it: its text, and each span's digit with its computed colour.
DISPLAY = """
var statement = document.getElementById("enonce"), digits = [];
var spans = statement.getElementsByTagName("span");
for (var i = 0; i < spans.length; i++)
    digits.push(spans[i].textContent + "=" + getComputedStyle(spans[i]).color);
var page = getComputedStyle(document.documentElement);
return {statement: statement.textContent, digits: digits.join(" "), ink: page.color,
        ground: page.backgroundColor, family: getComputedStyle(statement).fontFamily};
"""


def report_display(driver, family):
    wait_for(driver, "the face " + family,
             lambda: driver.execute_script(FACE_STATUS, family) in ("loaded", "error"))
    if driver.execute_script(FACE_STATUS, family) != "loaded":
        fail("the face %s did not load" % family)
    say("face: %s loaded" % family)
    shown = driver.execute_script(DISPLAY)
    if not shown["family"].strip('"\'').startswith(family):
        fail("the question's font-family is " + shown["family"])
    for key in ("statement", "digits", "ink", "ground"):
        say("%s: %s" % (key, shown[key]))


def run(driver, args):
    driver.get(args.url)
    if args.names:
        wait_for(driver, "no field for the prénom",
                 lambda: not driver.find_element(By.ID, "prenom").is_displayed())
    # The labels the pupil reads, each tied to its field.
    for field, label in (("code", "Code"), ("prenom", "Prénom")):
        if args.names and field == "prenom":
            continue
        found = driver.find_element(By.CSS_SELECTOR, "label[for='%s']" % field)
        if found.text != label:
            fail("the label of %s is '%s'" % (field, found.text))
    if driver.find_element(By.ID, "rejoindre-bouton").text != "Rejoindre":
        fail("no button Rejoindre")

    wrong = "0000" if args.code != "0000" else "1111"
    driver.find_element(By.ID, "code").send_keys(wrong)
    if not args.names:
        driver.find_element(By.ID, "prenom").send_keys(args.name)
    driver.find_element(By.ID, "rejoindre-bouton").click()
    wait_for(driver, "Code inconnu", lambda: text(driver, "erreur") == "Code inconnu")

    code = driver.find_element(By.ID, "code")
    code.clear()
    code.send_keys(args.code)
    driver.find_element(By.ID, "rejoindre-bouton").click()
    if args.names:
        wait_for(driver, "the class's names",
                 lambda: driver.find_element(By.ID, "prenoms").is_displayed())
        if "Choisis ton prénom" not in text(driver, "prenoms"):
            fail("no 'Choisis ton prénom'")
        buttons = driver.find_elements(By.CSS_SELECTOR, "#noms button")
        if [b.text for b in buttons] != args.names.split(","):
            fail("the names offered are %s" % [b.text for b in buttons])
        greyed = [b.text for b in buttons if not b.is_enabled()]
        if greyed != ([args.taken] if args.taken else []):
            fail("the names greyed are %s" % greyed)
        say("names: " + ", ".join(b.text for b in buttons))
        [b for b in buttons if b.text == args.name][0].click()
    if args.group:
        wait_for(driver, "the choice of a group",
                 lambda: driver.find_element(By.ID, "groupe").is_displayed())
        buttons = driver.find_elements(By.CSS_SELECTOR, "#groupes button")
        chosen = [b for b in buttons if b.text == args.group]
        if len(buttons) != 2 or not chosen:
            fail("the groups offered are %s" % [b.text for b in buttons])
        say("groups: " + ", ".join(b.text for b in buttons))
        chosen[0].click()
    wait_for(driver, "the waiting message",
             lambda: driver.find_element(By.ID, "attente").is_displayed())
    if "En attente du début…" not in text(driver, "attente"):
        fail("no 'En attente du début…'")
    say("waiting")

    for index, answer in enumerate(args.answers):
        number = index + 1
        field = driver.find_element(By.ID, "reponse")
        wait_for(driver, "Question %d" % number,
                 lambda: text(driver, "numero") == "Question %d" % number and field.is_enabled())
        if field.get_attribute("inputmode") != "numeric":
            fail("the answer field of a number is not numeric")
        if number == 1:
            if args.face:
                report_display(driver, args.face)
            if args.screenshot_question:
                driver.save_screenshot(args.screenshot_question)
            # A number's field keeps its digits alone.
            field.send_keys("a")
            if field.get_attribute("value") != "":
                fail("the answer field of a number took a letter")
        field.send_keys(answer + Keys.ENTER)
        wait_for(driver, "Réponse envoyée", lambda: text(driver, "etat") == "Réponse envoyée")
        if number == 2:
            # A page reloaded keeps its place and its answer.
            driver.refresh()
            wait_for(driver, "question 2 again",
                     lambda: text(driver, "numero") == "Question 2"
                     and driver.find_element(By.ID, "reponse").get_attribute("value") == answer
                     and text(driver, "etat") == "Réponse envoyée")
        say("answered %d" % number)

    expected = "Résultat : %d sur %d" % (len(args.answers), len(args.answers))
    wait_for(driver, expected, lambda: text(driver, "score") == expected)
    if text(driver, "ceinture") != args.belt:
        fail("the belt's verdict reads '%s'" % text(driver, "ceinture"))
    corrections = driver.find_elements(By.CSS_SELECTOR, "#corrections li")
    if len(corrections) != len(args.answers):
        fail("%d corrections for %d questions" % (len(corrections), len(args.answers)))
    if args.screenshot_result:
        driver.save_screenshot(args.screenshot_result)
    say("ok: " + expected)


if __name__ == "__main__":
    main()
